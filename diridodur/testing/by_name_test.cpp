// Scripts by object name run against a small program: objects are found where they
// are when the script reaches them, and a script that goes wrong ends with a report.

#include <gtest/gtest.h>

#include <string>

#include <diridodur/testing.h>

#include "diridodur/platform/window/input_state.h"

namespace {

namespace dt = diridodur::testing;
using namespace diridodur;

// A window with a text box and two buttons. Clicking FIRST makes a LATE button and
// shows a message box; Exit ends the program with 7.
int small_app() {
    open_main_window("small", 200, 150, 0);
    reset_objects(0);
    clear_screen();
    create_object("NAME", "textbox", "old", "no", "", "", 10, 10, 190, 30);
    create_object("FIRST", "buttonc", "First", "no", "", "", 10, 50, 90, 70);
    create_object("exit", "buttonc", "Exit", "no", "", "", 110, 50, 190, 70);
    draw_all_objects();
    while (object_value("exit") != "4" && main_window_open()) {
        run_event_pass();
        read_key();  // keys outside the text box mean nothing here
        if (object_value("FIRST") == "4" && first_object_named("LATE") == 0) {
            create_object("LATE", "buttonc", "Late", "no", "", "", 60, 100, 140, 120);
            draw_all_objects();
            message_box("small", "First was clicked", "OK", "I", "APPLICATION");
        }
        sleep_ms(50);
    }
    close_main_window();
    return 7;
}

// Waits for two keys, blocking.
int two_keys_app() {
    open_main_window("keys", 100, 100, 0);
    wait_key();
    wait_key();
    close_main_window();
    return 0;
}

// Opens its window and sleeps on without ever looking for input.
int sleeper_app() {
    open_main_window("sleeper", 100, 100, 0);
    create_object("FIRST", "buttonc", "First", "no", "", "", 10, 10, 90, 30);
    for (;;) sleep_ms(50);
}

class ByName : public ::testing::Test {
protected:
    void SetUp() override { dt::start_scenario(); }
};

TEST_F(ByName, ObjectsAreFoundWhereTheyAreWhenTheScriptReachesThem) {
    dt::click("FIRST");
    dt::wait(100);
    dt::expect_message_box("First was clicked");
    dt::click("LATE");  // made only after the first click
    dt::wait(100);
    dt::expect_value("LATE", "4");
    dt::type_into("name", "Ab1 x.");
    dt::wait(100);
    dt::expect_value("NAME", "Ab1 x.");
    dt::click("EXIT");
    const dt::RunResult r = dt::run_app(small_app);
    EXPECT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 7);
    EXPECT_EQ(object_value("NAME"), "Ab1 x.");
    EXPECT_EQ(diridodur::platform::get_key_state(diridodur::platform::VK_CAPITAL) & 1, 0);  // Caps Lock as it was
}

TEST_F(ByName, ACapturedPictureShowsTheWindowAtThatPoint) {
    dt::wait(20);
    const std::size_t before = dt::capture();
    dt::click("FIRST");
    dt::wait(100);
    const std::size_t after = dt::capture();
    dt::click("EXIT");
    const dt::RunResult r = dt::run_app(small_app);
    ASSERT_TRUE(r.ok()) << r.report();
    const auto& shots = diridodur::platform::headless::captures();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(before, 0u);
    EXPECT_EQ(after, 1u);
    EXPECT_NE(shots[before].pixels, shots[after].pixels);  // the LATE button appeared
}

// Each script goes wrong in its own way; the run ends (no hang) with a report saying how.
TEST_F(ByName, AScriptThatGoesWrongIsReported) {
    struct Case {
        const char* name;
        void (*script)();
        int (*app)();
        bool ended;
        std::vector<std::string> report_parts;
    };
    const Case cases[] = {
        {"program polls after the script ran out", [] { dt::click("FIRST"); }, small_app, false,
         {"waits for input the script does not give", "step 1 of 1 (click FIRST)"}},
        {"program blocks after the script ran out", [] { dt::tap_key(dt::KEY_SPACE); }, two_keys_app, false,
         {"waits for input the script does not give", "no more actions"}},
        {"no such object", [] { dt::click("NOPE"); }, small_app, false,
         {"step 1 of 1 (click NOPE)", "there is no object named \"NOPE\""}},
        {"wrong value", [] { dt::expect_value("NAME", "new"); dt::click("EXIT"); }, small_app, true,
         {"NAME is \"old\", expected \"new\""}},
        {"no message box",
         [] {
             dt::expect_message_box("First was clicked");
             dt::click("EXIT");
         },
         small_app, true, {"no message box \"First was clicked\" was shown"}},
        {"pixel", [] { dt::expect_pixel(-1, 0, 0); dt::click("EXIT"); }, small_app, true,
         {"the pixel at -1, 0 is 4294967295, expected 0"}},
        {"program stops looking for input", [] { dt::click("FIRST"); dt::click("EXIT"); }, sleeper_app, false,
         {"has not looked for input", "no step was reached"}},
        {"character no key types", [] { dt::type_into("NAME", "a!"); }, small_app, false,
         {"no key types the character '!'"}},
        {"program ended early",
         [] {
             dt::click("EXIT");
             dt::wait(100);
             dt::click("FIRST");
         },
         small_app, true, {"ended with exit code 7 before the script reached step 2 of 3 (wait 100 ms)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dt::start_scenario();
        c.script();
        const dt::RunResult r = dt::run_app(c.app);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.ended, c.ended);
        const std::string report = r.report();
        for (const std::string& part : c.report_parts) EXPECT_NE(report.find(part), std::string::npos) << report;
    }
}

}  // namespace
