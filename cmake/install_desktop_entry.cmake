# Run by cmake --install and cpack (see diridodur_install_desktop_entry in
# cmake/desktop_entry.cmake): writes share/applications/<name>.desktop from its
# template, with the program named in its Exec line replaced by the program's absolute
# path under the prefix this install uses, so an entry installed with --prefix
# ~/.local starts the program installed there.
# In: desktop_template (the .desktop.in file), desktop_bindir and desktop_datadir (the
# bin and share folders, each relative to the prefix or absolute).
set(bindir "${desktop_bindir}")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
set(datadir "${desktop_datadir}")
if(NOT IS_ABSOLUTE "${datadir}")
  set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()
file(READ "${desktop_template}" entry)
if(NOT entry MATCHES "\nExec=([^ \n]+)")
  message(FATAL_ERROR "${desktop_template}: no Exec line")
endif()
set(program "${CMAKE_MATCH_1}")
set(path "${bindir}/${program}")
# A path with anything but plain characters is quoted as the desktop entry format
# wants it: " ` $ and \ escaped inside the quotes, and every \ doubled once more
# because the value is itself an escaped string.
if(NOT path MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  string(REPLACE "`" "\\`" path "${path}")
  string(REPLACE "$" "\\$" path "${path}")
  string(REPLACE "\\" "\\\\" path "\"${path}\"")
endif()
string(REPLACE "\nExec=${program}" "\nExec=${path}" entry "${entry}")
get_filename_component(desktop_name "${desktop_template}" NAME_WE)
set(desktop_file "$ENV{DESTDIR}${datadir}/applications/${desktop_name}.desktop")
file(WRITE "${desktop_file}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_file}")
message(STATUS "Installing: ${desktop_file}")
