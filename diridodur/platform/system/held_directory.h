#pragma once
// The working directory held open, so that a program that changes directory can come
// back to it whatever its name: one the library's texts cannot hold, one too long for
// a path, one that was removed meanwhile.

namespace diridodur::platform {

struct HeldDirectory {
    int fd = -1;  // -1: nothing held (POSIX: the folder's descriptor; Windows: its slot)
};

// Holds the current working directory; nothing held when it cannot be opened at all.
HeldDirectory hold_current_directory();

// Makes the held directory the working directory again; false when nothing is held or
// the change fails.
bool return_to_directory(const HeldDirectory& held);

void release_directory(HeldDirectory& held);

}  // namespace diridodur::platform
