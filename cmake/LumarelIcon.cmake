# The program's icon. packaging/lumarel.svg is the artwork; rsvg-convert (librsvg2-bin) renders
# it at the hicolor theme's usual sizes into icons/NxN/lumarel.png in the build folder
# (target lumarel_icon). The Debian package installs them; the x11 driver shows some of them
# as the window's icon.
find_program(LUMAREL_RSVG_CONVERT rsvg-convert REQUIRED)
set(LUMAREL_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/lumarel.svg)
set(LUMAREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LUMAREL_ICON_PNGS "")
foreach(size IN LISTS LUMAREL_ICON_SIZES)
  set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${folder}/lumarel.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${LUMAREL_RSVG_CONVERT} --width=${size} --height=${size} --output=${folder}/lumarel.png ${LUMAREL_ICON_SVG}
    DEPENDS ${LUMAREL_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND LUMAREL_ICON_PNGS ${folder}/lumarel.png)
endforeach()
add_custom_target(lumarel_icon ALL DEPENDS ${LUMAREL_ICON_PNGS})
