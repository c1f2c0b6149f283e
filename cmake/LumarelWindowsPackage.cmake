# The Windows package: lumarel-windows-x86_64.zip in the build folder, one folder of the
# programs (statically linked, so they need no DLL beside them) and the Content they read.
set(package_name lumarel-windows-x86_64)
set(package_folder ${CMAKE_BINARY_DIR}/package/${package_name})
add_custom_target(package_windows
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lumarel> $<TARGET_FILE:orbit> ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Content ${package_folder}/Content
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
    ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${package_name}.zip --format=zip ${package_name}
  COMMENT "Packing ${package_name}.zip"
  VERBATIM)
add_dependencies(package_windows lumarel orbit)

# The Windows kit: lumarel-windows-sdk-x86_64.zip, for programs of one's own cross-built with
# mingw-w64 (its static libraries are mingw-w64's, not for MSVC's linker). What cmake --install
# puts under a prefix (LumarelInstall.cmake: the headers, the static libraries, the CMake
# package and the Content), the toolchain file this build uses as toolchain.cmake, and a note:
#   cmake -DCMAKE_TOOLCHAIN_FILE=<kit>/toolchain.cmake -DCMAKE_PREFIX_PATH=<kit> ...
set(sdk_name lumarel-windows-sdk-x86_64)
set(sdk_folder ${CMAKE_BINARY_DIR}/sdk/${sdk_name})
add_custom_target(package_windows_sdk
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/sdk
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${sdk_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/mingw-w64-x86_64.cmake ${sdk_folder}/toolchain.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/windows-sdk-readme.txt ${sdk_folder}/README.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/sdk
    ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${sdk_name}.zip --format=zip ${sdk_name}
  COMMENT "Packing ${sdk_name}.zip"
  VERBATIM)
add_dependencies(package_windows_sdk lumarel_framework lumarel_application lumarel_input lumarel_opengl
  lumarel_resources lumarel_math)
