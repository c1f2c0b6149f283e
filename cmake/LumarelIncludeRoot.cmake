# lumarel_include_root(TARGET PATH [PRIVATE])
#
# Gives TARGET an include path on which the current source folder appears as PATH and nothing
# else does: a folder in the build tree holds a link named PATH to the source folder. Headers are
# then included as "PATH/header.h". PUBLIC (for the build only) unless PRIVATE is given, so what
# links TARGET sees the folder too. Sets LUMAREL_INCLUDE_ROOT on the target to the folder.
function(lumarel_include_root target path)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PRIVATE" "" "")
  string(REPLACE "/" "-" root_name ${path})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${root_name})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
  if(arg_PRIVATE)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
  set_property(TARGET ${target} PROPERTY LUMAREL_INCLUDE_ROOT ${root})
endfunction()
