#pragma once
// The whole public interface of the diridodur library. A program also includes the
// header of the display it runs on: platform/sdl/sdl_backend.h or
// platform/headless/headless.h.

#include "graphics/base_directory.h"
#include "graphics/drawing.h"
#include "graphics/keyboard.h"
#include "graphics/main_window.h"
#include "graphics/message_box.h"
#include "graphics/open_file_dialog.h"
#include "graphics/path_part.h"
#include "graphics/text.h"
#include "graphics/text_entry.h"
#include "graphics/text_memory.h"
#include "objects/button_painters.h"
#include "objects/event_pass.h"
#include "objects/hit_testing.h"
#include "objects/library_reset.h"
#include "objects/object_table.h"
#include "objects/pointer_words.h"
#include "objects/redraw.h"
#include "objects/surface_frame.h"
#include "objects/text_widgets.h"
#include "objects/window_frame.h"
#include "pictures/bmp_reader.h"
#include "pictures/picture_store.h"
