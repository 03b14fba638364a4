#pragma once
// Writing a whole file so that a reader of its name sees either the old file or the
// complete new one, never half of it, and nothing beside it is touched.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace diridodur::platform {

// Writes `size` bytes as the file `target`. The bytes first go to a new file of a
// name no existing file has, in the target's folder, flushed to the disk; it then
// takes the target's place in one step (an existing target keeps its permissions)
// and the folder is flushed. False, with the target as it was and no temporary left,
// when any step fails.
bool replace_file(const std::filesystem::path& target, const std::uint8_t* data, std::size_t size);

}  // namespace diridodur::platform
