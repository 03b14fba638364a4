/*
 * Runs picture loads against a table of expected messages and the sizes and hashes listed in
 * expected.txt. run_sample_table reads the list through read_sample_sizes, then takes the cases
 * one by one, using the headless display's growing record of message boxes to tell which ones a
 * load produced. SampleFolderTest switches the current directory for such a run and puts it back
 * afterwards.
 */
#include "tests/sample_table.h"

#include <fstream>
#include <sstream>

#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"

namespace test_support {

namespace hl = diridodur::platform::headless;

// x sits above the low 12 bits, so (1, 2) gives 4098; positions stay distinct while y is below
// 4096.
std::uint32_t sample_marker(std::int32_t x, std::int32_t y) { return static_cast<std::uint32_t>((x << 12) | y); }

std::vector<std::string> expected_lines(const std::string& folder) {
    std::vector<std::string> lines;
    // A file that cannot be opened yields no lines, which run_sample_table notices as a size
    // mismatch unless its table is empty too.
    std::ifstream in(source_path("tests/samples/" + folder + "/expected.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::map<std::string, SampleSize> read_sample_sizes(const std::string& folder) {
    std::map<std::string, SampleSize> out;
    for (const std::string& line : expected_lines(folder)) {
        std::istringstream fields(line);
        std::string name, hash;
        SampleSize e;
        fields >> name >> e.width >> e.height >> hash;
        e.hash = std::stoull(hash, nullptr, 16);
        // A repeated name overwrites the earlier entry, so the map ends up smaller than the list
        // of lines.
        out[name] = e;
    }
    return out;
}

void SampleFolderTest::enter_samples(const std::string& folder) {
    // Remembered before the switch, since TearDown treats an empty value as nothing to restore.
    previous_dir_ = diridodur::platform::current_directory();
    ASSERT_TRUE(diridodur::platform::set_current_directory(source_path("tests/samples/" + folder)));
}

void SampleFolderTest::TearDown() {
    if (!previous_dir_.empty()) diridodur::platform::set_current_directory(previous_dir_);
}

std::vector<std::string> messages_since(std::size_t before, const std::string& caption) {
    std::vector<std::string> shown;
    for (std::size_t i = before; i < hl::message_boxes().size(); ++i) {
        const hl::MessageBoxRecord& box = hl::message_boxes()[i];
        shown.push_back(box.text);
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.style, diridodur::platform::MB_TASKMODAL + diridodur::platform::MB_ICONEXCLAMATION + diridodur::platform::MB_OK);
    }
    return shown;
}

void run_sample_table(const std::string& folder, const std::vector<SampleCase>& cases, const std::string& caption,
                      const std::function<void()>& prepare, const std::function<void(const std::string&)>& load,
                      const std::function<void(const std::string&, const SampleSize&)>& check) {
    const std::map<std::string, SampleSize> expected = read_sample_sizes(folder);
    // Equal sizes plus the lookup of each case below prove both lists the same, as long as the
    // table repeats no name.
    ASSERT_EQ(expected.size(), cases.size()) << "expected.txt and the table list different samples";
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(expected.count(c.name), 1u);
        prepare();
        // Counted after prepare(), so that boxes it may show are not charged to the load.
        const std::size_t before = hl::message_boxes().size();
        load(c.name);
        EXPECT_EQ(messages_since(before, caption), c.messages);
        check(c.name, expected.at(c.name));
    }
}

}  // namespace test_support
