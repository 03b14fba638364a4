// The guide shows the code the build compiles: each C++ block of docs/guide.md is,
// letter for letter, the snippet file named in the comment line above it, and every
// picture it shows is one the docs target renders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "docs/pictures/doc_pictures.h"

namespace {

// Binary mode keeps line endings as they are in the file, so the comparison is exact. A file that
// cannot be opened reads as "".
std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// getline drops the newline, so a last line gives the same entry with or without one; empty text
// gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string MARKER = "<!-- snippet: ";

TEST(Guide, EveryCodeBlockIsItsSnippetFile) {
    const std::vector<std::string> guide = lines_of(read_text(docs::source_path("docs/guide.md")));
    ASSERT_FALSE(guide.empty()) << "docs/guide.md is missing";
    std::set<std::string> shown;
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != "```cpp") continue;
        const std::string above = i > 0 ? guide[i - 1] : "";
        // The prefix and the ending may not share the space: "<!-- snippet: -->" has 17
        // characters, one under the minimum of 18, and without the size test the length computed
        // below would wrap around.
        if (above.rfind(MARKER, 0) != 0 || above.size() < MARKER.size() + 4 || above.substr(above.size() - 4) != " -->") {
            ADD_FAILURE() << "docs/guide.md line " << i + 1 << ": a C++ block without \"" << MARKER << "<file> -->\" above it";
            continue;
        }
        // For "<!-- snippet: a.cpp -->", 23 characters less 14 and 4 leaves the 5 of "a.cpp".
        const std::string file = above.substr(MARKER.size(), above.size() - MARKER.size() - 4);
        std::string block;
        std::size_t end = i + 1;
        // Each line gets its newline back, so a snippet file has to end with one to match.
        for (; end < guide.size() && guide[end] != "```"; ++end) block += guide[end] + "\n";
        ASSERT_LT(end, guide.size()) << "docs/guide.md line " << i + 1 << ": the block never ends";
        const std::string snippet = read_text(docs::source_path("docs/snippets/" + file));
        EXPECT_EQ(block, snippet) << "docs/guide.md line " << i + 1 << " shows docs/snippets/" << file
                                  << " differently; copy the file into the block";
        shown.insert(file);
    }
    // The other direction: each entry directly in the folder must have been shown, so an unused
    // snippet fails too.
    for (const auto& entry : std::filesystem::directory_iterator(docs::source_path("docs/snippets")))
        EXPECT_TRUE(shown.count(entry.path().filename().string()))
            << "docs/snippets/" << entry.path().filename().string() << " is not shown in docs/guide.md";
}

TEST(Guide, EveryPictureShownIsRendered) {
    std::set<std::string> rendered;
    for (const docs::DocPicture& p : docs::doc_pictures()) rendered.insert(p.file);
    const std::string guide = read_text(docs::source_path("docs/guide.md"));
    std::size_t count = 0;
    for (std::size_t at = guide.find("](images/"); at != std::string::npos; at = guide.find("](images/", at + 1)) {
        // The search text is 9 characters long, so `from` is where the file name starts and `to`
        // is the bracket closing the link.
        const std::size_t from = at + 9, to = guide.find(')', from);
        ASSERT_NE(to, std::string::npos);
        EXPECT_TRUE(rendered.count(guide.substr(from, to - from))) << guide.substr(from, to - from);
        ++count;
    }
    // Without a single match the loop would check nothing and the test would pass.
    EXPECT_GT(count, 0u);
}

}  // namespace
