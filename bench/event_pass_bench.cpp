// One event pass with the pointer resting over a comment: no wait is involved, so
// this is the cost the colour tool's main loop pays on every turn.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state

namespace {

using namespace diridodur;

void BM_EventPassOverComment(benchmark::State& state) {
    diridodur::platform::headless::install();
    open_main_window("event pass", 200, 300, 0);
    reset_objects(0);
    create_object("note", "comment", "0.00 0.00 0.00", "no", "", "", -1, 178, -1, 188);
    draw_all_objects();
    diridodur::platform::input_pointer_moved(100, 182);  // resting on the comment
    run_event_pass();                         // the pass that finds it
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) run_event_pass();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventPassOverComment);

}  // namespace
