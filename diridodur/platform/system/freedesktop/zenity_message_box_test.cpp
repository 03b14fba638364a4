/*
 * Checks the two halves of showing a message box with zenity: the command line made from a style,
 * and the button id made from how zenity ended. The first test looks at argument lists, the second
 * feeds in exit codes and output as plain values. The halves have to agree: the label given as
 * "--extra-button=No" is the text that must later come back as IDNO.
 */
#include "diridodur/platform/system/freedesktop/zenity_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diridodur/platform/system/system.h"

namespace {

using namespace diridodur::platform;
using freedesktop::zenity_box_answer;
using freedesktop::zenity_box_arguments;

bool has(const std::vector<std::string>& argv, const std::string& arg) {
    return std::find(argv.begin(), argv.end(), arg) != argv.end();
}

TEST(ZenityMessageBox, EachStyleGetsItsButtonsAndIcon) {
    const auto ok = zenity_box_arguments("Saved.", "Viewer", MB_OK | MB_ICONEXCLAMATION);
    // The dialog kind is checked by position, right after element 0; the other options may stand
    // anywhere, so has() searches for them.
    EXPECT_EQ(ok[1], "--warning");
    EXPECT_TRUE(has(ok, "--ok-label=OK"));
    EXPECT_TRUE(has(ok, "--title=Viewer"));
    EXPECT_TRUE(has(ok, "--text=Saved."));
    // A text is shown as written: zenity would read <b> and & as markup.
    EXPECT_TRUE(has(ok, "--no-markup"));

    // This style carries no icon flag, so "--question" has to follow from the buttons alone.
    const auto yes_no_cancel = zenity_box_arguments("Save?", "", MB_YESNOCANCEL);
    EXPECT_EQ(yes_no_cancel[1], "--question");
    EXPECT_TRUE(has(yes_no_cancel, "--ok-label=Yes"));
    EXPECT_TRUE(has(yes_no_cancel, "--extra-button=No"));
    EXPECT_TRUE(has(yes_no_cancel, "--cancel-label=Cancel"));

    // Enter presses Abort, the first button.
    EXPECT_TRUE(has(zenity_box_arguments("", "", MB_ABORTRETRYIGNORE), "--default-cancel"));
    EXPECT_EQ(zenity_box_arguments("", "", MB_OK | MB_ICONHAND)[1], "--error");
}

TEST(ZenityMessageBox, HowZenityEndedIsTheButtonPressed) {
    struct Case {
        std::uint32_t style;
        int exit_code;
        const char* output;
        std::int32_t id;
    };
    // Exit code 1 alone does not settle the answer where there is a third button: for
    // MB_YESNOCANCEL, 1 with "No\n" is IDNO, but 1 with no output is IDCANCEL.
    const Case cases[] = {
        {MB_OK, 0, "", IDOK},
        {MB_OK, 1, "", IDOK},  // closed: the box's one answer
        {MB_OKCANCEL, 0, "", IDOK},
        {MB_OKCANCEL, 1, "", IDCANCEL},
        {MB_YESNO, 0, "", IDYES},
        {MB_YESNO, 1, "", IDNO},  // No, or closed: a yes/no box closed says no
        {MB_YESNOCANCEL, 1, "No\n", IDNO},
        {MB_YESNOCANCEL, 1, "", IDCANCEL},
        {MB_YESNOCANCEL, 5, "", IDCANCEL},
        {MB_ABORTRETRYIGNORE, 0, "", IDRETRY},
        {MB_ABORTRETRYIGNORE, 1, "Ignore\n", IDIGNORE},
        {MB_ABORTRETRYIGNORE, 1, "", IDABORT},
        {MB_RETRYCANCEL, 0, "", IDRETRY},
        {MB_RETRYCANCEL, -1, "", IDCANCEL},
        {0x0F, 0, "", IDOK},  // an unknown style is an OK box
    };
    for (const Case& c : cases)
        EXPECT_EQ(zenity_box_answer(c.style, c.exit_code, c.output), c.id)
            << "style " << c.style << " exit " << c.exit_code << " output " << c.output;
}

}  // namespace
