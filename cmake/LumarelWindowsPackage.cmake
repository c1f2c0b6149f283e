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
