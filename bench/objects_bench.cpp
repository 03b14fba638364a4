// Speed of repainting an object table like the colour tool's, and of the hit-test
// lookup through one layer-map column, which must not grow with the object count.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/objects/hit_testing.h"
#include "diridodur/objects/hit_testing_internal.h"  // the column search alone
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"  // how full the table and the layer map are
#include "diridodur/objects/redraw.h"
#include "diridodur/platform/display/headless/headless.h"

namespace {

using namespace diridodur;

std::string numbered(char prefix, std::int32_t i) {
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

void open_window(std::int32_t w, std::int32_t h) {
    static int n = 0;
    diridodur::platform::headless::install();
    open_main_window(numbered('b', n++), w, h, 0);
    reset_objects(1);
}

void create(const std::string& name, const std::string& type, const std::string& value, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2) {
    create_object(name, type, value, "", "", "", x1, y1, x2, y2);
}

// Twelve objects as the colour tool lays them out on its 200 x 300 window.
void BM_DrawAllObjectsColourTool(benchmark::State& state) {
    open_window(200, 300);
    create("RED", "TEXTBOX", "255", 60, 150, 190, 0);
    create("GREEN", "TEXTBOX", "128", 60, 180, 190, 0);
    create("BLUE", "TEXTBOX", "0", 60, 210, 190, 0);
    create("red label", "COMMENT", "Red", 10, 154, 0, 0);
    create("green label", "COMMENT", "Green", 10, 184, 0, 0);
    create("blue label", "COMMENT", "Blue", 10, 214, 0, 0);
    create("rgb", "COMMENT", "255,128,0", 10, 240, 0, 0);
    create("html", "COMMENT", "#FF8000", 10, 258, 0, 0);
    create("opengl", "COMMENT", "1.00,0.50,0.00", 10, 276, 0, 0);
    create("Pick", "BUTTONC", "Pick", 10, 112, 0, 0);
    create("Exit", "BUTTONC", "Exit", 110, 112, 0, 0);
    create("palette", "LAYER", "1", 0, 0, 199, 100);
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) draw_all_objects();
    state.counters["objects"] = object_count();
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawAllObjectsColourTool)->Unit(benchmark::kMicrosecond);

// Args: the number of objects, and how many of them are stacked in the column looked
// at (one layer each); the others stand side by side in columns of their own. The point
// lies under the whole stack, so every layer of the column is read.
void stack_objects(benchmark::State& state) {
    open_window(1024, 768);
    const auto objects = static_cast<std::int32_t>(state.range(0));
    const auto stacked = static_cast<std::int32_t>(state.range(1));
    for (std::int32_t i = 0; i < stacked; ++i) create(numbered('s', i), "DATA", "", 40, i * 3, 60, 760);
    for (std::int32_t i = stacked; i < objects; ++i) create(numbered('o', i), "DATA", "", 100 + i * 7, 0, 104 + i * 7, 50);
    state.counters["objects"] = object_count();
    state.counters["layers"] = highest_layer();
}

void BM_HitTestColumn(benchmark::State& state) {
    stack_objects(state);
    std::int32_t found = 0;
    for (auto _ : state) {
        found += object_in_column_at(50, 765);  // below every object: no hit, full column
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HitTestColumn)->Args({10, 10})->Args({250, 10})->Args({250, 100});

void BM_ObjectsAtColumn(benchmark::State& state) {
    stack_objects(state);
    std::int32_t n = 0;
    for (auto _ : state) {
        n += objects_at(50, 700);  // inside every stacked object
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ObjectsAtColumn)->Args({10, 10})->Args({250, 10})->Args({250, 100});

}  // namespace
