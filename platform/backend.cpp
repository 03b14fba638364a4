#include "platform/backend.h"

namespace platform {
namespace {

struct BackendState {
    Backend current;
    bool installed = false;
};
BackendState state;

}  // namespace

void set_backend(const Backend& b) {
    state.current = b;
    state.installed = true;
}

const Backend& backend() { return state.current; }

void present_now() {
    if (state.current.present_now) state.current.present_now();
}

}  // namespace platform
