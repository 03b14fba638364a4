# What the Windows build needs beyond the compiler: GoogleTest (and Google Benchmark,
# where its sources are there) built with the cross compiler, since Debian ships them
# for Linux only.
set(DIRIDODUR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(DIRIDODUR_TESTS OR DIRIDODUR_BENCH)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${DIRIDODUR_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
