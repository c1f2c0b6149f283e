# The Debian packages (make package-linux: cpack in the build folder, into packages/):
#   lumarel         bin/lumarel, bin/lumarel-orbit        launchers: each program in its Content folder
#                   lib/lumarel/lumarel, lumarel-orbit    the programs (file name = WM_CLASS instance and
#                                                         app id = desktop entry's name)
#                   share/lumarel/Content/                the shaders and the texture
#                   share/applications/*.desktop, share/icons/hicolor/*/apps/lumarel.*, share/man/man1/
#   liblumarel-dev  what cmake --install puts under the prefix for find_package(lumarel)
#                   (LumarelInstall.cmake), and lib/<arch>/pkgconfig/lumarel.pc; the Content comes
#                   from lumarel, which it depends on, as Debian's -dev packages depend on their library.
# Both are versioned by the project's version. Files are stripped as Debian strips them
# (LumarelStripPackage.cmake) and lumarel's library dependencies come from dpkg-shlibdeps.
set(LUMAREL_DEBIAN_VERSION ${PROJECT_VERSION}-1)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
set(program_folder lib/lumarel)
set(content_folder ${CMAKE_INSTALL_DATADIR}/lumarel)

# Each program under the name of its launcher, its desktop entry and its window's class; its
# keys for the launcher's --help.
function(lumarel_package_program target program entry_name entry_generic_name entry_comment program_keys)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${program_folder} RENAME ${program} COMPONENT program)
  file(RELATIVE_PATH launcher_to_content /root/${CMAKE_INSTALL_BINDIR} /root/${content_folder})
  file(RELATIVE_PATH launcher_to_program /root/${CMAKE_INSTALL_BINDIR} /root/${program_folder}/${program})
  configure_file(${packaging}/launcher.sh.in ${generated}/bin/${program} @ONLY)
  install(PROGRAMS ${generated}/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  configure_file(${packaging}/desktop-entry.desktop.in ${generated}/${program}.desktop @ONLY)
  install(FILES ${generated}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
endfunction()
lumarel_package_program(lumarel lumarel "Lumarel" "Lit Cube" "A textured cube turning under a point light"
  "Keys: Alt+Enter full screen and back, Space pause, Up and Down move the light, Escape quit.")
lumarel_package_program(orbit lumarel-orbit "Lumarel Orbit" "Lit Cube Viewer" "Turn the camera round a lit cube with the mouse"
  "Mouse: drag with the left button to turn, the wheel to come nearer, the right button to go back; Escape quits.")

foreach(size IN LISTS LUMAREL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/lumarel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT program)
endforeach()
install(FILES ${LUMAREL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

# Manual page and changelog compressed as Debian wants them: gzip -9, no name or time inside.
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/lumarel.1.gz ${generated}/changelog.Debian.gz
  COMMAND gzip -9n -c ${packaging}/lumarel.1 > ${generated}/lumarel.1.gz
  COMMAND gzip -9n -c ${generated}/changelog > ${generated}/changelog.Debian.gz
  DEPENDS ${packaging}/lumarel.1 ${generated}/changelog
  VERBATIM)
add_custom_target(lumarel_package_documents ALL DEPENDS ${generated}/lumarel.1.gz ${generated}/changelog.Debian.gz)
file(CREATE_LINK lumarel.1.gz ${generated}/lumarel-orbit.1.gz SYMBOLIC)
install(FILES ${generated}/lumarel.1.gz ${generated}/lumarel-orbit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT program)
install(FILES ${packaging}/copyright ${generated}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumarel
  COMPONENT program)
install(FILES ${packaging}/copyright ${generated}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/liblumarel-dev COMPONENT dev)
# For programs of one's own: the README with its pictures, and two programs on the framework
# that build where they are installed (examples/orbit with CMake, pkg_config_program with make);
# the API reference comes from LumarelReference.cmake.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/liblumarel-dev COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/liblumarel-dev/docs
  COMPONENT dev FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/orbit ${CMAKE_SOURCE_DIR}/tests/package/pkg_config_program
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/liblumarel-dev/examples COMPONENT dev)

# lumarel.pc: the installed libraries as CMake links them. The drivers that the framework links
# whole are linked whole; the rest go in one group, so their order does not matter. Its prefix
# is the install's (/usr in the package), written when it is installed.
set(LUMAREL_PC_PREFIX "@LUMAREL_PC_PREFIX@")
set(pc_requires "xkbcommon libjpeg wayland-client wayland-egl wayland-cursor")
get_target_property(framework_links lumarel_framework INTERFACE_LINK_LIBRARIES)
string(REGEX MATCHALL "BUILD_INTERFACE:\\$<LINK_LIBRARY:WHOLE_ARCHIVE,[A-Za-z0-9_]+>" whole_links "${framework_links}")
set(whole_archives "")
foreach(link IN LISTS whole_links)
  string(REGEX REPLACE ".*," "" link "${link}")
  string(REPLACE ">" "" link "${link}")
  list(APPEND whole_archives ${link})
endforeach()
set(whole_flags "")
set(group_flags "")
foreach(target IN LISTS lumarel_installed_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    if(target IN_LIST whole_archives)
      string(APPEND whole_flags " -l$<TARGET_FILE_BASE_NAME:${target}>")
    else()
      string(APPEND group_flags " -l$<TARGET_FILE_BASE_NAME:${target}>")
    endif()
  endif()
endforeach()
set(pc_libs "-Wl,--whole-archive${whole_flags} -Wl,--no-whole-archive -Wl,--start-group${group_flags} -Wl,--end-group")
foreach(library IN LISTS CMAKE_DL_LIBS)
  string(APPEND pc_libs " -l${library}")
endforeach()
configure_file(${packaging}/lumarel.pc.in ${generated}/lumarel.pc.in @ONLY)
file(GENERATE OUTPUT ${generated}/lumarel.pc.prefixless INPUT ${generated}/lumarel.pc.in)
# Written straight to its place: installs into two prefixes at once share no file.
install(CODE "set(LUMAREL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/lumarel.pc\")
  message(STATUS \"Installing: \${pc}\")
  configure_file(${generated}/lumarel.pc.prefixless \${pc} @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${pc})" COMPONENT dev)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumarel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumarel developers <dev@lumarel.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE lumarel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/LumarelStripPackage.cmake)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME lumarel)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# GLX and EGL are loaded at run time, and so are the X11 client libraries, the picture
# decoders, libdecor (where the compositor decorates no windows) and Pango and Cairo (for a
# message box), so dpkg-shlibdeps cannot see them; libdecor draws its decorations through a
# plugin of its own.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
  "libgl1, libegl1, libopengl0, libx11-6, libx11-xcb1, libxi6, libxrandr2, libxfixes3, libxinerama1, libxss1, libxkbcommon-x11-0, libpng16-16, libgif7, libtiff6, libdecor-0-0, libdecor-0-plugin-1-cairo, libcairo2, libpango-1.0-0, libpangocairo-1.0-0, libglib2.0-0")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "lit, textured cube drawn with OpenGL 3
Lumarel opens a window in which a textured cube turns under a per-fragment
point light. Space pauses the rotation, the arrow keys move the light and
Alt+Enter switches to full screen.
.
The package also holds lumarel-orbit, in which the mouse turns the camera
round the cube.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME liblumarel-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "lumarel (= ${LUMAREL_DEBIAN_VERSION}), libxkbcommon-dev, libjpeg-dev, libwayland-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "application framework for OpenGL 3 programs - development files
The framework behind Lumarel: a window, an OpenGL 3 context, the main loop,
a frame timer, keyboard and mouse, shader and texture loading, written
against the Win32 names and built on Wayland and EGL or on X11 and GLX.
A program derives from GL3Application and links the static libraries
through the CMake package (find_package(lumarel)) or pkg-config
(lumarel.pc).")

include(CPack)
