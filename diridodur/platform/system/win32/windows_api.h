#pragma once
// <windows.h> as the Windows files of the platform include it: lean, and without the
// min and max macros. Included after the platform's own headers: its macros would
// rename the platform's constants of the same names.

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have asked for it already
#define NOMINMAX
#endif
#include <windows.h>
