# The browser build (Emscripten): the C libraries the host decoders and the key layouts link,
# built once per build folder from Debian's source packages, found where they are installed;
# C++ exceptions on everywhere, since the framework reports a failure by a throw that it catches.
set(LUMAREL_WEB_LIBRARIES ${CMAKE_BINARY_DIR}/libraries)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/web/build-libraries.sh ${CMAKE_BINARY_DIR} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the browser build's libraries did not build (see ${CMAKE_BINARY_DIR}/library-sources/*.log)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${LUMAREL_WEB_LIBRARIES})
include_directories(SYSTEM ${LUMAREL_WEB_LIBRARIES}/include)
link_directories(${LUMAREL_WEB_LIBRARIES}/lib)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The page downloads the code: optimised for size, the runtime's JavaScript for the browser only.
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS_RELEASE "-Oz -DNDEBUG")
endforeach()
add_link_options(-sENVIRONMENT=web -sMALLOC=emmalloc)
set(CMAKE_EXECUTABLE_SUFFIX .html)
# NOTE: CMake knows no whole-archive link for Emscripten; wasm-ld has the flag.
foreach(language C CXX)
  set(CMAKE_${language}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${language}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
