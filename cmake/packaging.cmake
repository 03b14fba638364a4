# The Windows build makes an installer and a zip instead (cmake/windows_installer.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_installer.cmake)
  return()
endif()

# Debian packages, one per install component:
#   cpack --config build/CPackConfig.cmake -G DEB      (or: cd build && cpack -G DEB)
# writes into the build folder (configured with -DCMAKE_INSTALL_PREFIX=/usr, the
# packages' prefix, so that the library folder is Debian's multiarch one)
#   hueprobe_<version>-1_<arch>.deb            component hueprobe: the colour tool, its
#                                              data under share/hueprobe, menu entry, icon
#   diridodur-examples_<version>-1_<arch>.deb  component examples: the example programs,
#                                              their skin and pointers under
#                                              share/diridodur-examples, the viewer's entry
#   libdiridodur-dev_<version>-1_<arch>.deb    component dev: headers, static libraries,
#                                              CMake package, pkg-config files
# The programs' library dependencies come from dpkg-shlibdeps (dpkg-dev); what they need
# beyond linked libraries (fonts, the desktop's choosers) is named here. Each package's
# description: its summary line, then the long text.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME diridodur)
set(CPACK_PACKAGE_VENDOR diridodur)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(DIRIDODUR_PACKAGE_MAINTAINER "diridodur maintainers <maintainers@users.noreply.c-seed-f0825c6f.example>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(CPACK_PACKAGE_CONTACT "${DIRIDODUR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DIRIDODUR_PACKAGE_MAINTAINER}")
# Installed programs carry no debug information; the build folder keeps it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
# The packages of the programs this build makes.
set(CPACK_COMPONENTS_ALL dev)
if(DIRIDODUR_EXAMPLES)
  list(PREPEND CPACK_COMPONENTS_ALL examples)
endif()
if(DIRIDODUR_HUEPROBE)
  list(PREPEND CPACK_COMPONENTS_ALL hueprobe)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The display opens SDL and Xlib when it starts on X11 rather than linking them, so the
# packages name them: dpkg-shlibdeps cannot see them.
set(x11_display_depends "libsdl2-2.0-0")
if(X11_FOUND)
  string(APPEND x11_display_depends ", libx11-6")
endif()

# hueprobe. SDL's own message boxes on X11 draw with the core fonts of xfonts-base.
set(CPACK_DEBIAN_HUEPROBE_PACKAGE_NAME hueprobe)
set(CPACK_DEBIAN_HUEPROBE_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_HUEPROBE_PACKAGE_DEPENDS "fonts-dejavu-core, ${x11_display_depends}")
set(CPACK_DEBIAN_HUEPROBE_PACKAGE_RECOMMENDS "xfonts-base")
set(CPACK_DEBIAN_HUEPROBE_DESCRIPTION "colour picker for the desktop
Pick a colour from anywhere in its window with the space bar, or type its red,
green and blue values; hueprobe shows it as R,G,B, as an HTML colour and as
OpenGL fractions, and copies each to the clipboard.")

# The example programs. The viewer opens files with the desktop's chooser (zenity);
# the gallery's font dialog uses yad's; folders open through xdg-open.
set(CPACK_DEBIAN_EXAMPLES_PACKAGE_NAME diridodur-examples)
set(CPACK_DEBIAN_EXAMPLES_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_EXAMPLES_PACKAGE_DEPENDS "fonts-dejavu-core, ${x11_display_depends}")
set(CPACK_DEBIAN_EXAMPLES_PACKAGE_RECOMMENDS "zenity, xfonts-base")
set(CPACK_DEBIAN_EXAMPLES_PACKAGE_SUGGESTS "yad, xdg-utils")
set(CPACK_DEBIAN_EXAMPLES_DESCRIPTION "example programs of the diridodur GUI library
diridodur-gallery shows every kind of object the library draws in one window
with the default skin; diridodur-viewer opens BMP, JPEG and ixo pictures and
applies the library's effects to them.")

# The library for programmers: what its pkg-config files and CMake package ask for.
set(dev_depends "libfreetype-dev, libfontconfig-dev, libpng-dev, libjpeg62-turbo-dev, ${x11_display_depends}")
if(TARGET diridodur_wayland)
  string(APPEND dev_depends ", libwayland-dev, libxkbcommon-dev")
endif()
string(APPEND dev_depends ", pkgconf | pkg-config")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libdiridodur-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${dev_depends}")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake, diridodur-examples")
set(CPACK_DEBIAN_DEV_DESCRIPTION "single-window GUI library that draws every widget itself (development files)
diridodur is a C++20 GUI library for Linux desktops: one window, every widget
drawn by the library, real fonts (FreeType, fontconfig), BMP, JPEG and ixo
pictures, skins, and a headless display on which programs are tested by the
names of their objects (diridodur/testing.h).

This package holds the headers, the static libraries, the CMake package
(find_package(diridodur)) and the pkg-config files.")

include(CPack)
