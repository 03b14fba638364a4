# Read by cpack for each generator of the Windows packages (cmake/windows_installer.cmake).
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "hueprobe-${CPACK_PACKAGE_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "hueprobe-${CPACK_PACKAGE_VERSION}-win64")
endif()
