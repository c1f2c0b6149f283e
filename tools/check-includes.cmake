# Fails when a source outside tests/ includes a file by climbing out of its folder ("../"): an
# include names what the target's include root lets it see, so that the walls between folders
# hold. Usage: cmake -DSOURCE=<tree> -P tools/check-includes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tree-sources.cmake)
tree_sources(sources ${SOURCE} "^tests$")
set(climbing "")
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\./")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND climbing "  ${source}: ${line}\n")
  endforeach()
endforeach()
if(climbing)
  message(FATAL_ERROR "Includes that climb out of their folder with ../; include through the target's include root instead:\n${climbing}")
endif()
