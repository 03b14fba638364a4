# diridodur_install_desktop_entry(<template> <component>): installs the menu entry
# share/applications/<template's name>.desktop with the component. The template's Exec
# line names the program alone; its absolute path is filled in at install time.
function(diridodur_install_desktop_entry template component)
  install(CODE "set(desktop_template \"${template}\")\nset(desktop_bindir \"${CMAKE_INSTALL_BINDIR}\")\nset(desktop_datadir \"${CMAKE_INSTALL_DATADIR}\")"
          COMPONENT ${component})
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake COMPONENT ${component})
endfunction()

# diridodur_install_icon(<name> <component>): the menu icon resources/icons/<name>-<size>.png
# (written by the resource generator) as share/icons/hicolor/<size>x<size>/apps/<name>.png.
function(diridodur_install_icon name component)
  foreach(size 48 128)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${name}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${name}.png COMPONENT ${component})
  endforeach()
endfunction()
