# The tree's C++ files (headers, sources and .inc lists), relative to the tree, from every
# top-level folder but the build folders, Content, hidden folders and those that the regex
# excluded names. For the scripts that check the tree (cmake -P).
function(tree_sources out tree excluded)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
  list(FILTER folders EXCLUDE REGEX "^(build.*|Content|\\..*)$")
  if(excluded)
    list(FILTER folders EXCLUDE REGEX "${excluded}")
  endif()
  set(sources "")
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${tree}/${folder})
      file(GLOB_RECURSE found RELATIVE ${tree} ${tree}/${folder}/*.h ${tree}/${folder}/*.hpp
        ${tree}/${folder}/*.c ${tree}/${folder}/*.cpp ${tree}/${folder}/*.inc)
      list(APPEND sources ${found})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
