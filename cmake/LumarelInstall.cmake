# What cmake --install puts under the prefix, for find_package(lumarel):
#   include/lumarel/{framework,input,opengl,resources,math}/*.h    the framework's headers
#   include/lumarel/platform/include/win32.h, win32/*.h (and the     the Win32 names (off Windows,
#     .inc list they include)                                        our stand-in's declarations)
#   lib/<arch>/liblumarel_*.a                                        the subsystems (and the stand-in)
#   lib/<arch>/cmake/lumarel/                                        lumarel::framework and its parts
#   share/lumarel/Content/                                           the shaders and the texture
# (<arch> is the host's multiarch name, x86_64-linux-gnu; none on Windows). These are the
# dev component, but the Content, which is the program's (LumarelLinuxPackages.cmake).
include(CMakePackageConfigHelpers)

set(lumarel_installed_targets lumarel_framework lumarel_application lumarel_input lumarel_opengl
  lumarel_resources lumarel_math lumarel_win32)
if(NOT WIN32)
  list(APPEND lumarel_installed_targets lumarel_platform_driver lumarel_platform_key_layouts lumarel_platform_screen lumarel_platform_model
    lumarel_platform_model_core lumarel_platform_model_system lumarel_platform_model_windows
    lumarel_platform_model_input lumarel_platform_model_gl lumarel_platform_model_gdiplus
    lumarel_platform_host lumarel_platform_x11 lumarel_platform_wayland lumarel_platform_wayland_toplevels
    lumarel_platform_choice
    lumarel_platform_entry)
endif()
install(TARGETS ${lumarel_installed_targets} EXPORT lumarelTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  COMPONENT dev)

foreach(folder framework input opengl resources math)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lumarel/${folder}
    COMPONENT dev FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lumarel/platform/include
  COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Content DESTINATION ${CMAKE_INSTALL_DATADIR}/lumarel COMPONENT program)

set(lumarel_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/lumarel)
install(EXPORT lumarelTargets NAMESPACE lumarel:: DESTINATION ${lumarel_config_dir} COMPONENT dev)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/lumarelConfig.cmake.in
  ${CMAKE_BINARY_DIR}/lumarelConfig.cmake INSTALL_DESTINATION ${lumarel_config_dir}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/lumarelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/lumarelConfig.cmake ${CMAKE_BINARY_DIR}/lumarelConfigVersion.cmake
  DESTINATION ${lumarel_config_dir} COMPONENT dev)
