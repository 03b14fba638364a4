# What the Windows build needs beyond the compiler: GoogleTest (and Google Benchmark,
# where its sources are there) built with the cross compiler, since Debian ships them
# for Linux only.
# windres compiles the programs' icons (cmake/windows_icon.cmake).
enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/windows_icon.cmake)
set(DIRIDODUR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(DIRIDODUR_TESTS OR DIRIDODUR_BENCH)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${DIRIDODUR_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
