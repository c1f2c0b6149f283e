# Fails when a source outside tests/ includes a file by climbing out of its folder ("../"): an
# include names what the target's include root lets it see, so that the walls between folders
# hold. Usage: cmake -DSOURCE=<tree> -P tools/check-includes.cmake
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
list(FILTER folders EXCLUDE REGEX "^(tests|build.*|Content|\\..*)$")
set(sources "")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE}/${folder})
    file(GLOB_RECURSE found RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.hpp
      ${SOURCE}/${folder}/*.c ${SOURCE}/${folder}/*.cpp ${SOURCE}/${folder}/*.inc)
    list(APPEND sources ${found})
  endif()
endforeach()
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
