#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"

#include <gtest/gtest.h>

namespace diridodur {
namespace {

// The system's separator is added where none ends the name; either one ending it stays.
TEST(BaseDirectory, EndsWithTheSeparatorOnce) {
    const std::string sep(1, PATH_SEPARATOR);
    struct Case {
        std::string given;
        std::string kept;
    };
    const Case cases[] = {{"/a/b", "/a/b" + sep}, {"/a/b" + sep, "/a/b" + sep}, {sep, sep}, {"", sep},
                          {"C:\\dir\\", "C:\\dir\\"}, {"/a/b/", "/a/b/"}};
    for (const Case& c : cases) {
        set_base_directory(c.given);
        EXPECT_EQ(base_directory(), c.kept) << c.given;
    }
    set_base_directory("/x");
    EXPECT_EQ(resource_directory(), "/x" + sep + "Resources" + sep);
}

}  // namespace
}  // namespace diridodur
