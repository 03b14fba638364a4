# Run by cmake --install and cpack (see diridodur_install_desktop_entry in
# cmake/desktop_entry.cmake): writes share/applications/<name>.desktop from its
# template with the program's absolute path under the prefix this install uses, so an
# entry installed with --prefix ~/.local starts the program installed there.
# In: desktop_template (the .desktop.in file), desktop_bindir and desktop_datadir (the
# bin and share folders, each relative to the prefix or absolute).
set(DESKTOP_BINDIR "${desktop_bindir}")
if(NOT IS_ABSOLUTE "${DESKTOP_BINDIR}")
  set(DESKTOP_BINDIR "${CMAKE_INSTALL_PREFIX}/${DESKTOP_BINDIR}")
endif()
set(datadir "${desktop_datadir}")
if(NOT IS_ABSOLUTE "${datadir}")
  set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()
get_filename_component(desktop_name "${desktop_template}" NAME_WE)
set(desktop_file "$ENV{DESTDIR}${datadir}/applications/${desktop_name}.desktop")
configure_file("${desktop_template}" "${desktop_file}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_file}")
message(STATUS "Installing: ${desktop_file}")
