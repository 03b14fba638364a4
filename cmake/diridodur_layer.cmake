# diridodur_layer(<target> <export name> SOURCES <files...> HEADERS <files...>
#                 LINK <libraries...>)
# One static library of the project, with the include paths it is used with in the
# source tree and once installed, and the alias diridodur::<export name>. HEADERS are
# the public ones (installed); <name>_internal.h beside them, and headers only the
# library itself uses, stay out.
function(diridodur_layer target export_name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;LINK")
  add_library(${target} STATIC ${arg_SOURCES})
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${arg_HEADERS})
  add_library(diridodur::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  target_compile_features(${target} PUBLIC cxx_std_20)
  # Every header is included by its path from the folder that holds diridodur/
  # ("diridodur/graphics/text.h"), in the source tree as once installed.
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${arg_LINK})
endfunction()

# diridodur_tests(<files...>): unit tests of the calling folder, in the one test program.
function(diridodur_tests)
  if(DIRIDODUR_TESTS)
    target_sources(diridodur_tests PRIVATE ${ARGN})
  endif()
endfunction()
