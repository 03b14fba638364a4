#include "diridodur/platform/window/file_drops.h"

#include <array>

#include "diridodur/platform/text/desktop_text.h"

namespace diridodur::platform {
namespace {

struct Drop {
    Hdrop handle = 0;  // 0: a free slot
    std::vector<std::string> paths;
};

// Handles count up from 1 and a drop lives in slot handle % DROP_CAPACITY, so a new
// drop takes the place of the oldest and the old handle no longer matches its slot.
struct DropStore {
    std::array<Drop, DROP_CAPACITY> slots{};
    Hdrop last = 0;
};
DropStore ds;

Drop* find(Hdrop drop) {
    if (drop == 0) return nullptr;
    Drop& d = ds.slots[drop % DROP_CAPACITY];
    return d.handle == drop ? &d : nullptr;
}

}  // namespace

Hdrop store_drop(const std::vector<std::string>& desktop_paths) {
    std::vector<std::string> kept;
    for (const std::string& p : desktop_paths)
        if (!p.empty()) kept.push_back(p);
    if (kept.empty()) return 0;
    const Hdrop handle = ++ds.last;
    ds.slots[handle % DROP_CAPACITY] = Drop{handle, std::move(kept)};
    return handle;
}

int drop_file_count(Hdrop drop) {
    const Drop* d = find(drop);
    return d ? static_cast<int>(d->paths.size()) : 0;
}

std::filesystem::path drop_file(Hdrop drop, int index) {
    const Drop* d = find(drop);
    if (!d || index < 0 || index >= static_cast<int>(d->paths.size())) return {};
    return path_of_desktop_text(d->paths[static_cast<std::size_t>(index)]);
}

void finish_drop(Hdrop drop) {
    if (Drop* d = find(drop)) *d = Drop{};
}

void reset_file_drops() { ds = DropStore{}; }

}  // namespace diridodur::platform
