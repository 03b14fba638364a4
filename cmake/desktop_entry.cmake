# diridodur_install_desktop_entry(<template> <component>): installs the menu entry
# share/applications/<template's name>.desktop with the component. The template names
# the program as @DESKTOP_BINDIR@/<program>; the path is filled in at install time.
function(diridodur_install_desktop_entry template component)
  install(CODE "set(desktop_template \"${template}\")\nset(desktop_bindir \"${CMAKE_INSTALL_BINDIR}\")\nset(desktop_datadir \"${CMAKE_INSTALL_DATADIR}\")"
          COMPONENT ${component})
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake COMPONENT ${component})
endfunction()
