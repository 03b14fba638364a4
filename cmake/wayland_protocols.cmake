# wayland_protocol_code(<variable> <protocol XML files...>): the client header and code
# that wayland-scanner makes from each protocol, in the calling folder's build folder
# (put on the target's include path); <variable> gets the files to add as sources.
function(wayland_protocol_code variable)
  set(files)
  foreach(xml IN LISTS ARGN)
    get_filename_component(name ${xml} NAME_WE)
    set(header ${CMAKE_CURRENT_BINARY_DIR}/${name}-client-protocol.h)
    set(code ${CMAKE_CURRENT_BINARY_DIR}/${name}-protocol.c)
    add_custom_command(
      OUTPUT ${header} ${code}
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml})
    list(APPEND files ${header} ${code})
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
