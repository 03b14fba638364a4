#include "diridodur/objects/library_reset.h"

// Resetting every module is this file's job: the resets live in the modules' internal headers.
#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/drawing_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/dropped_files_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/input_records_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/keyboard.h"
#include "diridodur/graphics/keyboard_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/line_style_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/main_window_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/message_box.h"
#include "diridodur/graphics/message_box_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/pointer_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/saved_surface_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_internal.h"  // its reset, for the library-wide one
#include "diridodur/graphics/text_memory.h"
#include "diridodur/graphics/text_memory_internal.h"  // its reset, for the library-wide one
#include "diridodur/objects/event_state_internal.h"  // its reset, for the library-wide one
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/bmp_reader_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/filters.h"
#include "diridodur/pictures/filters_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/jpeg_fitted.h"
#include "diridodur/pictures/ixo_reader_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/jpeg_reader_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // its reset, for the library-wide one
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // its reset, for the library-wide one
#include "diridodur/platform/window/cursor.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/text/font.h"
#include "diridodur/platform/window/file_drops.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {

// One line per module with state, the users of a layer before the layer below them,
// so that a module can still hand back what it holds. A new module with state adds
// its reset here.
void reset_library() {
    // objects
    reset_object_table();
    reset_event_state();

    // pictures
    reset_offscreen_state();
    reset_filters_state();
    reset_picture_store();
    reset_bmp_reader();
    reset_ixo_reader_state();
    reset_jpeg_probe_state();
    reset_jpeg_reader_state();
    reset_jpeg_fitted_state();

    // graphics
    reset_saved_surface();
    reset_main_window_state();
    reset_input_records();
    reset_dropped_files();
    reset_line_style();
    reset_pointer_state();
    reset_drawing_state();
    reset_text_state();
    reset_keyboard_state();
    reset_text_memory();
    reset_message_box_state();
    reset_base_directory();

    // platform (the code-page tables are a cache of fixed facts and need none)
    platform::reset_fonts();
    platform::reset_cursors();
    platform::reset_device_contexts();
    platform::reset_windows();
    platform::reset_message_queue();
    platform::reset_file_drops();
    platform::reset_input_state();
    platform::reset_process_state();
}

}  // namespace diridodur
