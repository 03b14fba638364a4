// The committed pictures of the guide are exactly what the library renders now.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <sstream>
#include <string>

#include "docs/pictures/doc_pictures.h"
#include "diridodur/platform/codecs/png_file.h"  // pictures as PNG files

namespace {

const char* const REGENERATE =
    "regenerate them with `cmake --build build --target docs`, look at the new pictures and commit them";

// Compares the rendered picture with the committed one; on a difference writes the
// rendered one beside the build as docs_<file> and says where the first one is.
::testing::AssertionResult matches_committed(const diridodur::platform::Bitmap& actual, const std::string& file) {
    std::string committed_path = docs::source_path("docs/images/" + file);
#ifdef _WIN32
    // Photographs decoded by WIC differ from libjpeg-turbo's by a shade: those pictures
    // have a Windows variant.
    const std::string windows_path = docs::source_path("docs/images/windows/" + file);
    if (std::filesystem::exists(windows_path)) committed_path = windows_path;
#endif
    const std::string actual_path = std::string(DIRIDODUR_BINARY_DIR) + "/docs_" + file;
    diridodur::platform::Bitmap committed;
    std::ostringstream why;
    if (!diridodur::platform::read_png(committed_path, committed)) {
        why << "docs/images/" << file << " is missing or unreadable";
    } else if (committed.width != actual.width || committed.height != actual.height) {
        why << "docs/images/" << file << " is stale: it is " << committed.width << "x" << committed.height
            << ", the library renders " << actual.width << "x" << actual.height;
    } else {
        for (std::size_t i = 0; i < actual.pixels.size() && why.tellp() == 0; ++i)
            if (actual.pixels[i] != committed.pixels[i])
                why << "docs/images/" << file << " is stale: first difference at (" << i % actual.width << ", "
                    << i / actual.width << "), rendered 0x" << std::hex << actual.pixels[i] << ", committed 0x"
                    << committed.pixels[i] << std::dec;
    }
    if (why.tellp() == 0) return ::testing::AssertionSuccess();
    diridodur::platform::write_png(actual_path, actual);
    return ::testing::AssertionFailure() << why.str() << " (rendered picture written to " << actual_path << "); "
                                         << REGENERATE;
}

TEST(DocPictures, CommittedPicturesAreWhatTheLibraryRenders) {
    ASSERT_FALSE(docs::doc_pictures().empty());
    for (const docs::DocPicture& picture : docs::doc_pictures()) {
        SCOPED_TRACE(picture.file);
        try {
            EXPECT_TRUE(matches_committed(picture.render(), picture.file));
        } catch (const std::exception& e) {
            ADD_FAILURE() << picture.file << " could not be rendered: " << e.what();
        }
    }
}

// The same picture twice in a row: nothing one render leaves behind changes the next,
// so the committed files do not depend on the order or on the other entries.
TEST(DocPictures, RenderingTwiceGivesTheSamePixels) {
    for (const docs::DocPicture& picture : docs::doc_pictures()) {
        SCOPED_TRACE(picture.file);
        const diridodur::platform::Bitmap first = picture.render(), second = picture.render();
        EXPECT_EQ(first.width, second.width);
        EXPECT_TRUE(first.pixels == second.pixels);
    }
}

}  // namespace
