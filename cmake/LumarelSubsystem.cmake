# lumarel_add_subsystem(NAME SOURCES ... [PUBLIC deps...] [PRIVATE deps...])
#
# One static library per subsystem folder, lumarel_NAME (lumarel::NAME), whose include path
# holds that folder alone, under its own name, so that its headers are included as
# "folder/header.h". A subsystem therefore finds the headers of those it links and of no
# other: an include against the declared order fails to compile. The library is named after
# the folder, except that of framework/, which is "application": lumarel::framework is the
# whole framework with its driver (see the top-level CMakeLists.txt).
function(lumarel_add_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(include_root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)

  add_library(lumarel_${name} STATIC ${arg_SOURCES})
  add_library(lumarel::${name} ALIAS lumarel_${name})
  set_target_properties(lumarel_${name} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(lumarel_${name} PUBLIC
    $<BUILD_INTERFACE:${include_root}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/lumarel>)
  target_link_libraries(lumarel_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} $<BUILD_INTERFACE:lumarel_warnings>)
endfunction()
