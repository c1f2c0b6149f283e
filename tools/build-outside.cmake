# Installs the build folder BUILD into a scratch prefix under OUT and builds the orbit
# example there as an outside project through find_package(lumarel), so the install rules
# are tried as a user meets them; and tests/package/strict_program, which asks for C++14 and
# -Wpedantic -Werror, so the framework must carry C++17 and its headers compile clean.
# Usage: cmake -DBUILD=... -DSOURCE=... -DOUT=... [-DFLAGS=...] -P tools/build-outside.cmake
file(REMOVE_RECURSE ${OUT})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "${ARGN}\n${output}")
  endif()
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/orbit -B ${OUT}/orbit -DCMAKE_PREFIX_PATH=${OUT}/prefix
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${OUT}/orbit)
if(NOT EXISTS ${OUT}/orbit/orbit OR NOT EXISTS ${OUT}/orbit/Content/Shaders/phong_point.vert)
  message(FATAL_ERROR "the outside build made no orbit program with its Content beside it")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/tests/package/strict_program -B ${OUT}/strict -DCMAKE_PREFIX_PATH=${OUT}/prefix
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${OUT}/strict)
