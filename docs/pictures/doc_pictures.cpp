#include "docs/pictures/doc_pictures.h"

#include <filesystem>
#include <string>

#include "docs/snippets/form.h"
#include "examples/gallery/gallery.h"
#include "examples/viewer/viewer.h"
#include "diridodur/testing.h"
#include "diridodur/platform/system/process.h"

// The guide's code, from docs/snippets/.
int docs_first_program_main();  // first_program.cpp, built with its main renamed
void create_showcase();
void show_pictures();
void make_effect_copies();
void show_effects();
void write_flat_skin(const std::string& name);

namespace docs {
namespace {

using namespace diridodur;
namespace dt = diridodur::testing;
namespace hl = diridodur::platform::headless;

// The working directory for one render, put back afterwards.
struct InFolder {
    explicit InFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(start); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    const std::filesystem::path start = std::filesystem::current_path();
};

// A program-start library on the headless display with one window of this size.
void open_window(std::int32_t width, std::int32_t height) {
    dt::start_scenario();
    if (!open_main_window("docs", width, height, 0)) throw RenderFailed("no window");
    clear_screen();
    reset_objects(0);
}

diridodur::platform::Bitmap window_picture() { return hl::window_pixels(); }

diridodur::platform::Bitmap first_program() { return app_screen(docs_first_program_main, ""); }

diridodur::platform::Bitmap objects() {
    const InFolder in(source_path("resources"));
    open_window(440, 210);
    create_showcase();
    return window_picture();
}

// Every pressable kind in each of its VALUE states, a row per kind.
diridodur::platform::Bitmap states() {
    const InFolder in(source_path("resources"));
    open_window(460, 200);
    load_skin("Slate");
    for (int state = 1; state <= 4; ++state) draw_text(122 + (state - 1) * 90, 6, "\"" + int_to_text(state) + "\"");
    const char* kinds[] = {"buttonc", "buttonl", "button", "checkboxl", "checkbox"};
    for (int row = 0; row < 5; ++row) {
        const std::int32_t y = 32 + row * 33;
        draw_text(8, y + 4, kinds[row]);
        for (int state = 1; state <= (row == 0 ? 4 : 3); ++state) {
            const std::string v = int_to_text(state);
            const std::int32_t x = 100 + (state - 1) * 90;
            switch (row) {
                case 0: paint_drawn_button(v, "OK", x, y, x + 74, y + 23); break;
                case 1: paint_picture_button("large", v, x, y); break;
                case 2: paint_picture_button("small", v, x, y + 3); break;
                case 3: paint_check_box("large", v, x, y + 3); break;
                default: paint_check_box("small", v, x, y + 6); break;
            }
        }
    }
    return window_picture();
}

// The greeter after a person typed a name, ticked Shout and clicked Greet.
diridodur::platform::Bitmap greeter() {
    return app_screen(form::run, "resources", [] {
        dt::type_into("name", "ada");
        dt::click("loud");
        dt::click("greet");
        dt::wait(300);
        // Off the button, twice: a pass that finds nothing under the pointer waits for
        // the next input before it repaints what the pointer left.
        dt::move_to(150, 140);
        dt::move_to(160, 130);
        dt::wait(300);
    });
}

diridodur::platform::Bitmap pictures() {
    const InFolder in(source_path("resources"));
    open_window(250, 120);
    show_pictures();
    return window_picture();
}

diridodur::platform::Bitmap effects() {
    const InFolder in(source_path("resources"));
    open_window(360, 275);
    set_load_position(0, 0);
    load_picture_file("palette.bmp");
    make_effect_copies();
    show_effects();
    const char* captions[] = {"before",     "mirrored",         "upside down",           "negative",
                              "red at 30%", "smoothed 4 times", "scan lines, then blue", "dissolved 40%"};
    for (int k = 0; k < 8; ++k) draw_text(10 + k % 2 * 180, 2 + k / 2 * 64, captions[k]);
    return window_picture();
}

// The same window and buttons in the default skin and in a skin made by write_flat_skin.
diridodur::platform::Bitmap skins() {
    // One folder per process: ctest renders the table in two tests at once.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("diridodur_docs_skin_" + std::to_string(diridodur::platform::current_process_id()));
    std::filesystem::create_directories(scratch);
    const InFolder in(source_path("resources"));
    open_window(420, 150);
    for (const char* skin : {"Slate", "Flat"}) {
        const bool flat = skin[0] == 'F';
        if (flat) {
            std::filesystem::current_path(scratch);
            write_flat_skin("Flat");
        }
        load_skin(skin);
        const std::int32_t x = flat ? 215 : 5;
        paint_window(skin, 1, x, 5, 200, 140);
        paint_picture_button("large", "1", x + 15, 45);
        paint_picture_button("large", "2", x + 105, 45);
        paint_check_box("large", "3", x + 15, 90);
        paint_check_box("large", "1", x + 45, 90);
        paint_picture_button("small", "3", x + 105, 93);
    }
    std::filesystem::current_path(source_path("resources"));  // Windows removes no folder in use
    std::filesystem::remove_all(scratch);
    return window_picture();
}

// The viewer as a user sees it after opening a photo with O.
void open_a_photo() {
    hl::answer_open_file(source_path("tests/samples/jpeg/baseline_640x480.jpg"));
    dt::tap_key('O');
    dt::move_to(1023, 767);
    dt::wait(200);
}

}  // namespace

const std::vector<DocPicture>& doc_pictures() {
    static const std::vector<DocPicture> table = {
        {"first_program.png", first_program},
        {"objects.png", objects},
        {"states.png", states},
        {"greeter.png", greeter},
        {"pictures.png", pictures},
        {"effects.png", effects},
        {"skins.png", skins},
        {"gallery.png", [] { return app_screen(gallery::run, "resources"); }},
        {"viewer.png", [] { return app_screen([] { return viewer::run(); }, "resources", open_a_photo); }},
    };
    return table;
}

}  // namespace docs
