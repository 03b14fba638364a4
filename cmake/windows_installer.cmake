# The Windows packages of the cross build (cmake/mingw-w64-x86_64.cmake), made on Linux
# with makensis (Debian's nsis) and written into the build folder:
#   cpack --config build-win/CPackConfig.cmake
#   hueprobe-<version>-setup.exe  installs for the user alone, without elevation, under
#                                 %LOCALAPPDATA%\Programs\Hueprobe (or /D=<folder>), with
#                                 Start-menu shortcuts and an uninstaller; /S is silent
#   hueprobe-<version>-win64.zip  the same files, to unpack anywhere
# Both hold hueprobe, the gallery and the viewer in bin\ and their data in share\, where
# the programs look for it (diridodur::enter_data_folder); the library itself is not in
# them (cmake --install --component dev installs it).

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME hueprobe)
set(CPACK_PACKAGE_VENDOR diridodur)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colour picker for the desktop, with the diridodur example programs")
set(CPACK_STRIP_FILES ON)
# One package of the programs' install components (no choice of parts in the installer):
# a monolithic install of the components hueprobe and examples, the library left out.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};hueprobe;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};examples;/")
# The file names differ by generator (cpack reads this file once per generator).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows_package_names.cmake)

# The installer: the folder under %LOCALAPPDATA%\Programs, the Start-menu folder and the
# uninstall entry are all named Hueprobe; a shortcut per program (<exe>;<shortcut>).
set(CPACK_PACKAGE_INSTALL_DIRECTORY Hueprobe)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Hueprobe)
set(CPACK_NSIS_PACKAGE_NAME Hueprobe)
set(CPACK_NSIS_DISPLAY_NAME "Hueprobe ${PROJECT_VERSION}")
set(CPACK_PACKAGE_EXECUTABLES
  hueprobe Hueprobe
  diridodur-gallery "Diridodur Gallery"
  diridodur-viewer "Diridodur Viewer")
# The installer, its uninstaller and the entry in the list of installed programs show
# hueprobe's icon, which the build makes beside the program (cmake/windows_icon.cmake).
if(TARGET hueprobe)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/hueprobe_program/hueprobe.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
endif()
# Our own installer script (cmake/nsis/NSIS.template.in): CMake's own asks for
# administrator rights and installs for all users.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)

include(CPack)
