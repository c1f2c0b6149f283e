# Fails when a C++ file of the tree is not laid out as .clang-format says, naming each line.
# The layout depends on clang-format's version: the tree is laid out by Debian's clang-format 14
# (the test packages of tools/install-deps.sh), and another version is an error, not a verdict.
# Usage: cmake -DSOURCE=<tree> -P tools/check-format.cmake
set(wanted_major 14)
find_program(clang_format NAMES clang-format-${wanted_major} clang-format NO_CACHE)
if(NOT clang_format)
  message(FATAL_ERROR "clang-format-${wanted_major} is not installed: tools/install-deps.sh test installs it")
endif()
execute_process(COMMAND ${clang_format} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT version MATCHES "clang-format version ${wanted_major}\\.")
  message(FATAL_ERROR "${clang_format} is \"${version}\", but the tree is laid out by clang-format ${wanted_major}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tree-sources.cmake)
tree_sources(sources ${SOURCE} "")
execute_process(COMMAND ${clang_format} --dry-run --Werror ${sources} WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Lines that clang-format ${wanted_major} lays out otherwise (run clang-format -i on the file; "
    "a hand-laid table or X-macro list goes behind // clang-format off, one row a line):\n${complaints}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files laid out as .clang-format says")
