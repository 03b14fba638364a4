#pragma once
// What the headless display presented, for the tests of the display core: a display
// without a screen records each present instead of showing it. Not installed.

#include <vector>

#include "diridodur/platform/handles.h"
#include "diridodur/platform/raster/changed_rows.h"

namespace diridodur::platform::headless {

// One present: the window, its rows, and whether it was the whole window.
struct PresentRecord {
    Hwnd hwnd = 0;
    ChangedRows rows;
    bool whole = false;
};
// Every present since install(), in order.
const std::vector<PresentRecord>& presents();

}  // namespace diridodur::platform::headless
