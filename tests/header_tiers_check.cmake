# cmake -DSOURCE=<checkout> -P header_tiers_check.cmake
# The header tiers hold: in the library's layers (graphics, objects, pictures, testing)
# a header is either installed (listed in its folder's CMakeLists.txt) or named
# <concept>_internal.h; and every include of another module's internal header, in the
# library, its programs, tests, benchmarks and fuzz targets, says why on its line.
# Installed headers are also all the programs use: tests/consumer builds them on an
# installed copy.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE)
  message(FATAL_ERROR "usage: cmake -DSOURCE=<checkout> -P header_tiers_check.cmake")
endif()
set(faults "")

foreach(layer graphics objects pictures testing)
  file(READ ${SOURCE}/diridodur/${layer}/CMakeLists.txt listing)
  file(GLOB headers RELATIVE ${SOURCE}/diridodur/${layer} ${SOURCE}/diridodur/${layer}/*.h)
  foreach(header IN LISTS headers)
    if(header MATCHES "_internal\\.h$" OR header MATCHES "_test_support\\.h$")
      continue()
    endif()
    string(REGEX MATCH "[ \n]${header}[ \n)]" listed "${listing}")
    if(NOT listed)
      string(APPEND faults "diridodur/${layer}/${header}: neither installed nor named *_internal.h\n")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE}
     ${SOURCE}/diridodur/*.h ${SOURCE}/diridodur/*.cpp ${SOURCE}/hueprobe/*.h ${SOURCE}/hueprobe/*.cpp
     ${SOURCE}/examples/*.h ${SOURCE}/examples/*.cpp ${SOURCE}/tests/*.h ${SOURCE}/tests/*.cpp
     ${SOURCE}/bench/*.h ${SOURCE}/bench/*.cpp ${SOURCE}/fuzz/*.cpp ${SOURCE}/docs/*.cpp ${SOURCE}/docs/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE}/${source} includes REGEX "^#include \"diridodur/.*_internal\\.h\"")
  get_filename_component(dir ${source} DIRECTORY)
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "(_test\\.cpp|\\.cpp|_internal\\.h|\\.h)$" "" stem "${name}")
  foreach(line IN LISTS includes)
    if(line MATCHES "//")
      continue()
    endif()
    string(REGEX REPLACE "^#include \"(.*)_internal\\.h\".*" "\\1" included "${line}")
    # Inside the platform a concern's folder is one module, its system sub-folders
    # (freetype/, gdi/, win32/, ...) included.
    set(same_concern FALSE)
    if(source MATCHES "^diridodur/platform/([a-z0-9_]+)/")
      set(concern ${CMAKE_MATCH_1})
      if(included MATCHES "^diridodur/platform/${concern}/")
        set(same_concern TRUE)
      endif()
    endif()
    if(NOT same_concern AND NOT included STREQUAL "${dir}/${stem}")
      string(APPEND faults "${source}: ${line} (another module's internal header, with no reason)\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "header tiers:\n${faults}")
endif()
message(STATUS "header tiers hold")
