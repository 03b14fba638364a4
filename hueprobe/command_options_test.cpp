/*
 * Runs a table of command lines through the parser and compares the result, the option and the
 * refused word.
 */
#include "hueprobe/command_options.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandOptions, EachCommandLineParsesAsWritten) {
    struct Case {
        std::vector<std::string> args;
        hueprobe::Parsed parsed;
        bool anywhere;
        std::string refused;
    };
    // The fourth row shows that an option read before the refused word is kept.
    for (const Case& c : {Case{{}, hueprobe::Parsed::run, false, ""},
                          Case{{"--anywhere"}, hueprobe::Parsed::run, true, ""},
                          Case{{"--help"}, hueprobe::Parsed::help, false, ""},
                          Case{{"--anywhere", "--nowhere"}, hueprobe::Parsed::refused, true, "--nowhere"},
                          Case{{"-anywhere"}, hueprobe::Parsed::refused, false, "-anywhere"}}) {
        // The last argument labels the row; an empty list has no last element, so it gets a fixed
        // label.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.back());
        hueprobe::Options options;
        std::string refused;
        EXPECT_EQ(hueprobe::parse_options(c.args, options, refused), c.parsed);
        if (c.parsed != hueprobe::Parsed::help) {
            EXPECT_EQ(options.space_picks_screen, c.anywhere);
        }
        EXPECT_EQ(refused, c.refused);
    }
}

}  // namespace
