# The API reference: Doxygen over the installed headers' comments, into docs/html in the build
# folder (make docs; the dev package installs it under its doc folder). Any Doxygen warning
# fails the build, so an undocumented declaration or a broken reference does not ship.
find_package(Doxygen REQUIRED)
set(LUMAREL_REFERENCE_DIR ${CMAKE_BINARY_DIR}/docs)
set(reference_headers "")
foreach(folder framework input opengl resources math)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(APPEND reference_headers ${headers})
endforeach()
list(JOIN reference_headers " " LUMAREL_REFERENCE_INPUT)
string(PREPEND LUMAREL_REFERENCE_INPUT "${CMAKE_SOURCE_DIR}/docs/reference.md ")
configure_file(${CMAKE_SOURCE_DIR}/cmake/Doxyfile.in ${CMAKE_BINARY_DIR}/Doxyfile @ONLY)
add_custom_command(OUTPUT ${LUMAREL_REFERENCE_DIR}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMAREL_REFERENCE_DIR}
  COMMAND Doxygen::doxygen ${CMAKE_BINARY_DIR}/Doxyfile
  DEPENDS ${CMAKE_BINARY_DIR}/Doxyfile ${CMAKE_SOURCE_DIR}/docs/reference.md ${reference_headers}
  COMMENT "Building the API reference (Doxygen)"
  VERBATIM)
add_custom_target(lumarel_docs ALL DEPENDS ${LUMAREL_REFERENCE_DIR}/html/index.html)
install(DIRECTORY ${LUMAREL_REFERENCE_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/liblumarel-dev/reference
  COMPONENT dev)
