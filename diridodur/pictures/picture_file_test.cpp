#include "diridodur/pictures/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_path_internal.h"  // the picture is named after its path
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // picture_count: a refused load leaves no entry
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

class PictureFile : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        dir = test_support::scratch_dir("picture_file");
        previous_dir = platform::current_directory();
        ASSERT_TRUE(platform::set_current_directory(dir.string()));
        fs::create_directories(dir / "pics");
        copy("tests/samples/ixo/example_ixo1.ixo", "pics/dots.ixo");
        copy("tests/samples/ixo/example_ixo1.ixo", "pics/dots.IXO");
        copy("tests/samples/bmp/random_37x23.bmp", "pics/noise.bmp");
        copy("tests/samples/jpeg/baseline_640x480.jpg", "pics/sky.jpg");
        copy("tests/samples/jpeg/progressive.jpg", "pics/dot.JPEG");
    }
    void TearDown() override { platform::set_current_directory(previous_dir); }

    void copy(const std::string& sample, const std::string& to) {
        if (fs::exists(dir / to)) return;  // Windows' names ignore case: dots.IXO is dots.ixo there
        fs::copy_file(test_support::source_path(sample), dir / to, fs::copy_options::overwrite_existing);
    }

    fs::path dir;
    std::string previous_dir;
};

// Each supported extension, in any case, reaches its reader and names the picture
// after the path without the extension (rle reads the .bmp of the same name): the
// entry is the one that reader makes itself.
TEST_F(PictureFile, LoadsEachTypeByItsExtension) {
    struct Case {
        const char* path;
        const char* name;
        void (*reader)();
    };
    const Case cases[] = {
        {"pics/dots.ixo", "pics/dots", [] { load_ixo_picture("pics/dots"); }},
        {"pics/dots.IXO", "pics/dots", [] { load_ixo_picture("pics/dots"); }},
        {"pics/noise.bmp", "pics/noise", [] { load_bmp_picture("pics/noise"); }},
        {"pics/noise.Rle", "pics/noise", [] { load_bmp_picture("pics/noise"); }},
        {"pics/sky.jpg", "pics/sky", [] { load_jpeg_picture("pics/sky.jpg"); }},
        {"pics/dot.JPEG", "pics/dot", [] { load_jpeg_picture("pics/dot.JPEG"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        clear_pictures();
        c.reader();
        ASSERT_EQ(find_picture(c.name), 1);
        const PictureRect want = current_picture_rect();
        clear_pictures();
        load_picture_file(c.path);
        EXPECT_TRUE(hl::message_boxes().empty());
        ASSERT_EQ(find_picture(c.name), 1);
        const PictureRect got = current_picture_rect();
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.y1, want.y1);
        EXPECT_EQ(got.x2, want.x2);
        EXPECT_EQ(got.y2, want.y2);
        EXPECT_GT(got.x2, got.x1);  // a real picture, not an empty entry
    }
}

// The file is opened by the name the caller gave, extension as written: on a file
// system that tells case apart, PHOTO.BMP is not PHOTO.bmp.
TEST_F(PictureFile, OpensTheFileByTheNameGiven) {
    copy("tests/samples/bmp/random_37x23.bmp", "pics/PHOTO.BMP");
    copy("tests/samples/ixo/photo_ixo1_37x23.ixo", "pics/Photo.Ixo");
    struct Case {
        const char* path;
        const char* name;
        std::vector<std::string> messages;
        std::int32_t size_x;  // of a loaded 37-pixel-wide picture: its width less one
    };
    const Case cases[] = {
        {"pics/PHOTO.BMP", "pics/PHOTO", {}, 36},
        {"pics/Photo.Ixo", "pics/Photo", {}, 36},
        // Only noise.bmp exists: after the name as given, the base + ".bmp" is read
        // (on Windows, whose names ignore case, the name as given is that file).
        {"pics/noise.BMP", "pics/noise", {}, 36},
        {"pics/missing.IXO", "pics/missing",
         {"Could not open file pics/missing.IXO",
          "This error might be caused by the patch to ixofiles! (" + dir.string() + PATH_SEPARATOR +
              "pics/missing.IXO)"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        clear_pictures();
        const std::size_t before = hl::message_boxes().size();
        load_picture_file(c.path);
        std::vector<std::string> shown;
        for (std::size_t i = before; i < hl::message_boxes().size(); ++i) shown.push_back(hl::message_boxes()[i].text);
        EXPECT_EQ(shown, c.messages);
        ASSERT_EQ(find_picture(c.name), 1);
        if (c.size_x > 0) {
            EXPECT_EQ(picture_info(c.name, "SIZEX"), c.size_x);
        }
    }
}

TEST_F(PictureFile, OtherExtensionsAreReportedAsWritten) {
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"pics/anim.gif", " Cannot open files of filetype \"gif\""},
        {"pics/anim.GiF", " Cannot open files of filetype \"GiF\""},
        {"pics/noext", " Cannot open files of filetype \"\""},
        {"pics.d/sky", " Cannot open files of filetype \"\""},  // a folder's dot is no extension
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        load_picture_file(c.path);
        ASSERT_EQ(hl::message_boxes().size(), ++shown);
        const hl::MessageBoxRecord& box = hl::message_boxes().back();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.style, 0x2030u);  // OK, "!" and "APPLICATION": exclamation, task-modal
        EXPECT_EQ(find_picture("pics/anim"), 0);
    }
    EXPECT_EQ(find_picture("pics/noext"), 0);
}

// Under a name of the caller's: the entry has the rectangle the reader gives the path's
// own name, also when that name and its folders hold the lookups' separators and the
// path is absolute (ixo files are read below the current directory otherwise).
TEST_F(PictureFile, LoadsUnderANameOfTheCallersChoosing) {
    fs::create_directories(dir / "odd.d");
    copy("tests/samples/ixo/example_ixo1.ixo", "odd.d/a (1), b.ixo");
    copy("tests/samples/bmp/random_37x23.bmp", "odd.d/a (1), b.bmp");
    copy("tests/samples/jpeg/baseline_640x480.jpg", "odd.d/a (1), b.jpg");
    struct Case {
        const char* file;
        const char* plain;  // the same file under a name without separators
    };
    const Case cases[] = {
        {"odd.d/a (1), b.ixo", "pics/dots.ixo"},
        {"odd.d/a (1), b.bmp", "pics/noise.bmp"},
        {"odd.d/a (1), b.jpg", "pics/sky.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        clear_pictures();
        set_load_position(3, 7);
        load_picture_file(c.plain);
        ASSERT_EQ(find_picture(split_picture_path(c.plain).base), 1);
        const PictureRect want = current_picture_rect();
        clear_pictures();
        set_load_position(3, 7);
        EXPECT_TRUE(load_picture_file_as((dir / c.file).string(), "shown"));
        EXPECT_TRUE(hl::message_boxes().empty());
        EXPECT_EQ(picture_count(), 1);
        ASSERT_EQ(find_picture("SHOWN"), 1);
        const PictureRect got = current_picture_rect();
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.y1, want.y1);
        EXPECT_EQ(got.x2, want.x2);
        EXPECT_EQ(got.y2, want.y2);
    }
}

// A file a reader refuses adds no entry, though the BMP and ixo readers register what
// they hold after a refusal; entries made before stay.
TEST_F(PictureFile, AFileThatDoesNotLoadAddsNoEntry) {
    copy("tests/samples/bmp/bits8.bmp", "pics/bits8.bmp");
    copy("tests/samples/ixo/binary_junk.ixo", "pics/junk.ixo");
    copy("tests/samples/jpeg/garbage.jpg", "pics/garbage.jpg");
    ASSERT_TRUE(load_picture_file_as("pics/noise.bmp", "shown"));
    const char* refused[] = {"pics/bits8.bmp", "pics/junk.ixo", "pics/garbage.jpg", "pics/missing.bmp", "pics/x.gif"};
    std::size_t shown = 0;
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(load_picture_file_as(path, "shown"));
        EXPECT_GT(hl::message_boxes().size(), shown);
        shown = hl::message_boxes().size();
        EXPECT_EQ(picture_count(), 1);
        EXPECT_EQ(find_picture("shown"), 1);
    }
}

}  // namespace
}  // namespace diridodur
