#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"

#include <gtest/gtest.h>

namespace diridodur {
namespace {

TEST(BaseDirectory, EndsWithTheSeparatorOnce) {
    struct Case {
        const char* given;
        const char* kept;
    };
    const Case cases[] = {{"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/", "/"}, {"", "/"}, {"C:\\dir\\", "C:\\dir\\"}};
    for (const Case& c : cases) {
        set_base_directory(c.given);
        EXPECT_EQ(base_directory(), c.kept) << c.given;
    }
    set_base_directory("/x");
    EXPECT_EQ(resource_directory(), "/x/Resources/");
}

}  // namespace
}  // namespace diridodur
