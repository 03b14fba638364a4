# cmake --install: headers under include/diridodur/ (each folder's public headers, in
# the same layout as the source tree), the static libraries, the exported targets
# diridodur::diridodur, diridodur::sdl (diridodur::win32 in the Windows build),
# diridodur::headless and diridodur::testing with a package configuration for
# find_package(diridodur), and pkg-config files (Linux only: the Windows build has
# nothing for pkg-config to find). All of it is the component "dev" (cmake --install
# build --component dev; the libdiridodur-dev package).
include(CMakePackageConfigHelpers)

set(DIRIDODUR_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/diridodur)

set(display_targets diridodur_headless ${DIRIDODUR_DESKTOP_DISPLAY})
if(TARGET diridodur_wayland)
  list(APPEND display_targets diridodur_wayland)  # the desktop display's on Wayland sessions
endif()
install(TARGETS diridodur diridodur_objects diridodur_pictures diridodur_graphics diridodur_platform
                ${display_targets} diridodur_testing
        EXPORT diridodurTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT diridodurTargets NAMESPACE diridodur:: DESTINATION ${DIRIDODUR_CMAKEDIR} COMPONENT dev)

set(DIRIDODUR_WITH_WAYLAND OFF)
if(TARGET diridodur_wayland)
  set(DIRIDODUR_WITH_WAYLAND ON)
endif()
# The Linux libraries the targets link; Windows' own come by name with the targets.
set(DIRIDODUR_WITH_LINUX_LIBRARIES ON)
if(WIN32)
  set(DIRIDODUR_WITH_LINUX_LIBRARIES OFF)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/diridodurConfig.cmake.in
  ${PROJECT_BINARY_DIR}/diridodurConfig.cmake INSTALL_DESTINATION ${DIRIDODUR_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/diridodurConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/diridodurConfig.cmake ${PROJECT_BINARY_DIR}/diridodurConfigVersion.cmake
        DESTINATION ${DIRIDODUR_CMAKEDIR} COMPONENT dev)

if(WIN32)
  return()
endif()

# pkg-config: diridodur (the library), diridodur-sdl and diridodur-headless (a display
# each), diridodur-testing (testing by object name, on the headless display).
# The files find their prefix from where they lie, so cmake --install --prefix <any>
# gives working files.
set(DIRIDODUR_PC_PREFIX "\${pcfiledir}")
string(REPLACE "/" ";" libdir_parts "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(part IN LISTS libdir_parts)
  string(APPEND DIRIDODUR_PC_PREFIX "/..")
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(DIRIDODUR_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
endif()
# The Wayland display comes with the SDL one: a program picks by the session.
set(DIRIDODUR_PC_WAYLAND "")
set(DIRIDODUR_PC_WAYLAND_LIB "")
if(TARGET diridodur_wayland)
  set(DIRIDODUR_PC_WAYLAND " wayland-client wayland-cursor xkbcommon")
  set(DIRIDODUR_PC_WAYLAND_LIB " -ldiridodur_wayland")
endif()
foreach(pc diridodur diridodur-sdl diridodur-headless diridodur-testing)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()
