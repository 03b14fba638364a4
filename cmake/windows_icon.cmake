# diridodur_windows_icon(<target> <icon name>): the Windows program gets the menu icon
# the Linux packages install, resources/icons/<icon name>-48.png and -128.png, as its
# icon resource (the one Explorer, the task bar and its shortcuts show). The .ico is
# made at build time from those pictures (cmake/make_icon.sh) and compiled with windres.
function(diridodur_windows_icon target name)
  set(pictures ${PROJECT_SOURCE_DIR}/resources/icons/${name}-48.png ${PROJECT_SOURCE_DIR}/resources/icons/${name}-128.png)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
  add_custom_command(OUTPUT ${icon}
                     COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/make_icon.sh ${icon} ${pictures}
                     DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_icon.sh ${pictures}
                     VERBATIM)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "1 ICON \"${icon}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
  target_sources(${target} PRIVATE ${rc} ${icon})
endfunction()
