#pragma once
// The whole public interface of the diridodur library.

#include "graphics/drawing.h"
#include "graphics/main_window.h"
#include "graphics/text.h"
#include "graphics/text_rules.h"
