/*
 * Checks sort_texts twice: on small lists with hand-written results, and on a large random list
 * against a reference sort whose byte order is spelled out with memcmp.
 */
#include "diridodur/graphics/sort_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace diridodur {
namespace {

using Texts = std::vector<std::string>;

TEST(SortTexts, CapitalsBeforeSmallLettersAndTheEmptyTextFirst) {
    const struct {
        Texts in, out;
    } cases[] = {
        {{"b", "a", "B", ""}, {"", "B", "a", "b"}},
        {{"only"}, {"only"}},
        {{"same", "same", "same"}, {"same", "same", "same"}},
        {{}, {}},
        {{"abc", "ab", "abcd", "a"}, {"a", "ab", "abc", "abcd"}},
        {{"\xE9t\xE9", "zoo", "Zoo", "\x01"}, {"\x01", "Zoo", "zoo", "\xE9t\xE9"}},  // bytes above 127 last
        {{std::string("a\0b", 3), "a"}, {"a", std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        Texts t = c.in;
        sort_texts(t);
        EXPECT_EQ(t, c.out);
    }
}

TEST(SortTexts, TenThousandRandomTextsAsAByteWiseStableSort) {
    std::mt19937 rng(20240615);
    Texts texts(10000);
    for (std::string& s : texts) {
        s.resize(rng() % 6);  // short texts over few bytes: many ties and shared prefixes
        // The eighth character of the literal is the written zero byte, so rng() % 8 can put zeros
        // inside a text; the length is kept by the string, not by a terminator.
        for (char& c : s) c = static_cast<char>("aAbZ\x7F\x80\xFF\x00"[rng() % 8]);
    }
    Texts expected = texts;
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        // memcmp compares bytes as unsigned over the shared length; on a tie the shorter text
        // comes first, so "a" sorts before "aA".
        const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
        return c != 0 ? c < 0 : a.size() < b.size();
    });
    sort_texts(texts);
    EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace diridodur
