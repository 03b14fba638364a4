# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix:
# POSIX threads, so std::thread and std::mutex work). Programs are linked statically and
# need no DLL beside them; ctest runs them under Wine through scripts/wine_run.sh.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DIRIDODUR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DIRIDODUR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DIRIDODUR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DIRIDODUR_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw tree, and from the prefixes a project names in
# CMAKE_PREFIX_PATH (where it installed Windows libraries built with this file, such as
# this one: cmake --install build-win --prefix <prefix>), only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DIRIDODUR_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs, gtest_discover_tests and the generators built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine_run.sh)
