/*
 * Checks both translations of message_box: keywords into the style the platform receives, and
 * button codes into answer words. The fixture tests read the boxes recorded by the headless
 * display and queue answers for them. The last test swaps the whole backend to make boxes fail,
 * and therefore has to install the headless one again when it is done.
 */
#include "diridodur/graphics/message_box.h"

#include <gtest/gtest.h>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using namespace diridodur::platform;

class MessageBox : public test_support::HeadlessTest {};

TEST_F(MessageBox, KeywordsComposeTheStyle) {
    struct Case {
        const char* buttons;
        const char* icon;
        const char* modality;
        std::uint32_t style;
    };
    // Mixed case in the words is deliberate, as matching ignores it; each expected style is the
    // sum of the constants its words name.
    const Case cases[] = {
        {"OK", "!", "APPLICATION", MB_TASKMODAL + MB_ICONEXCLAMATION + MB_OK},
        {"ok/cancel", "?", "", MB_ICONQUESTION + MB_OKCANCEL},
        {"yes/no", "x", "system", MB_SYSTEMMODAL + MB_ICONHAND + MB_YESNO},
        {"YES/NO/CANCEL", "?", "SYSTEM", MB_SYSTEMMODAL + MB_ICONQUESTION + MB_YESNOCANCEL},
        {"Abort/Retry/Ignore", "i", "Application", MB_TASKMODAL + MB_ICONASTERISK + MB_ABORTRETRYIGNORE},
        {"RETRY/CANCEL", "I", "", MB_ICONASTERISK + MB_RETRYCANCEL},
        // Whole words only: no trimming, no other separators, no abbreviations.
        {"OK ", "! ", " SYSTEM", 0},
        {"YES NO", "X!", "APP", 0},
        {"YES/NO/", "", "MODAL", 0},
        {"", "stop", "system modal", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buttons) + " | " + c.icon + " | " + c.modality);
        // Boxes pile up over the loop, so the count is taken before each call and the newest
        // record is the one compared.
        const std::size_t n = hl::message_boxes().size();
        message_box("Caption", "Text", c.buttons, c.icon, c.modality);
        ASSERT_EQ(hl::message_boxes().size(), n + 1);
        EXPECT_EQ(hl::message_boxes().back().style, c.style);
    }
}

TEST_F(MessageBox, CaptionComesFirstAndTextSecond) {
    // The platform call takes the text before the caption, the reverse of message_box, so a mix-up
    // would show in the records below.
    EXPECT_EQ(message_box("Bmp Files", "Cannot load 8 bit bmp files !", "OK", "!", "APPLICATION"), "ok");
    message_box("", "", "OK", "", "");
    ASSERT_EQ(hl::message_boxes().size(), 2u);
    EXPECT_EQ(hl::message_boxes()[0].caption, "Bmp Files");
    EXPECT_EQ(hl::message_boxes()[0].text, "Cannot load 8 bit bmp files !");
    EXPECT_EQ(hl::message_boxes()[1].caption, "");
    EXPECT_EQ(hl::message_boxes()[1].text, "");
}

TEST_F(MessageBox, ButtonCodesBecomeLowerCaseAnswerWords) {
    struct Case {
        int code;
        const char* answer;
    };
    // The last three codes, 0, 8 and -1, have no answer word and must give the empty text.
    const Case cases[] = {{IDYES, "yes"},     {IDNO, "no"},         {IDOK, "ok"},       {IDRETRY, "retry"},
                          {IDCANCEL, "cancel"}, {IDABORT, "abort"}, {IDIGNORE, "ignore"}, {0, ""},
                          {8, ""},            {-1, ""}};
    for (const Case& c : cases) {
        // Queues the code that the next box will return as the pressed button.
        hl::answer_message_box(c.code);
        EXPECT_EQ(message_box("Q", "Sure?", "YES/NO/CANCEL", "?", ""), c.answer) << c.code;
    }
    // Unanswered boxes take their first button.
    EXPECT_EQ(message_box("Q", "Sure?", "yes/no", "", ""), "yes");
    EXPECT_EQ(message_box("Q", "Again?", "RETRY/CANCEL", "", ""), "retry");
    // An unknown word adds nothing to the style, which leaves a plain OK box whose first button is
    // OK.
    EXPECT_EQ(message_box("Q", "Huh", "whatever", "", ""), "ok");
}

TEST_F(MessageBox, AboutBoxIsSystemModalWithTheLibrarysGraveAccentCaption) {
    show_about();
    ASSERT_EQ(hl::message_boxes().size(), 1u);
    const hl::MessageBoxRecord& box = hl::message_boxes()[0];
    EXPECT_EQ(box.style, MB_SYSTEMMODAL);
    EXPECT_NE(box.caption.find('`'), std::string::npos);
    EXPECT_EQ(box.caption.find('\''), std::string::npos);
    EXPECT_NE(box.text.find("0.912-"), std::string::npos);
    EXPECT_EQ(box.text.find('@'), std::string::npos);  // no contact address of a person
    EXPECT_EQ(unit_version(), "0.912-");
}

}  // namespace
}  // namespace diridodur

namespace diridodur {
namespace {

// A box that cannot be shown was answered by nobody: never "ok" or "yes".
TEST(MessageBoxFailure, ABoxThatCannotBeShownAnswersTheEmptyText) {
    // A lambda without captures converts to the plain function pointer the backend holds; its 0
    // stands for a box that was not shown.
    std::int32_t (*const failing)(const std::string&, const std::string&, std::uint32_t) =
        [](const std::string&, const std::string&, std::uint32_t) -> std::int32_t { return 0; };
    platform::Backend b;
    b.message_box = failing;
    // Covers two ways to fail: a backend whose function returns 0, and a default backend that was
    // given no message box function.
    for (const platform::Backend& backend : {b, platform::Backend{}}) {
        platform::set_backend(backend);
        for (const char* buttons :
             {"OK", "OK/CANCEL", "YES/NO", "YES/NO/CANCEL", "ABORT/RETRY/IGNORE", "RETRY/CANCEL", "other"})
            EXPECT_EQ(message_box("Question", "Install it?", buttons, "?", "APPLICATION"), "") << buttons;
    }
    // The backend is shared by the whole process, so the headless one must be back before other
    // tests run.
    platform::headless::install();
}

}  // namespace
}  // namespace diridodur
