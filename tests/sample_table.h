#pragma once
// What the picture readers' sample tables share: the samples folder as the current
// directory, its expected.txt, the hash the sample makers compute over pixels, and
// the run over a table of sample names and the messages each one gives.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support.h"

namespace test_support {

// FNV-1a over a width x height area, rows top first; pixel(x, y) counts from 0.
template <typename Pixel>
std::uint64_t fnv_hash(std::int64_t width, std::int64_t height, Pixel pixel) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x) {
            h ^= pixel(x, y);
            h *= 0x100000001B3ull;
        }
    return h;
}

// The pixel the sample makers assume at (x, y), counted from 1, before a load.
std::uint32_t sample_marker(std::int32_t x, std::int32_t y);

// The lines of tests/samples/<folder>/expected.txt, without comments and blank lines.
std::vector<std::string> expected_lines(const std::string& folder);

struct SampleSize {
    std::int32_t width = 0, height = 0;
    std::uint64_t hash = 0;
};
// Lines "name width height hash-in-hex" of expected.txt, by name.
std::map<std::string, SampleSize> read_sample_sizes(const std::string& folder);

// A headless test that runs in tests/samples/<folder>.
class SampleFolderTest : public HeadlessTest {
protected:
    void enter_samples(const std::string& folder);
    void TearDown() override;

private:
    std::string previous_dir_;
};

// The texts of the message boxes shown since the `before`-th, each checked for the
// caption and the style the readers use (task-modal, "!", OK).
std::vector<std::string> messages_since(std::size_t before, const std::string& caption);

struct SampleCase {
    std::string name;
    std::vector<std::string> messages;  // every box the load shows, in order
};

// Per case: prepare(), load(name), the boxes shown meanwhile against the case's
// messages, then check(name, the name's line of expected.txt). The table and expected.txt
// must list the same samples.
void run_sample_table(const std::string& folder, const std::vector<SampleCase>& cases, const std::string& caption,
                      const std::function<void()>& prepare, const std::function<void(const std::string&)>& load,
                      const std::function<void(const std::string&, const SampleSize&)>& check);

}  // namespace test_support
