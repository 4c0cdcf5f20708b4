/*
 * Tests the screensaver's command-line parsing through three entry points. ParseSaverSwitch is
 * checked against a table of switch texts. ParseHostWindowId is checked against decimal and hex
 * ids. ParseLauncherCommand is checked on how it splits leading host switches from the
 * screensaver's switch. Each table test loops over its rows and tags every failure with the row's
 * text, so one run reports every row that disagrees.
 */
#include "platform/window/HostWindow.h"
#include "screensaver/SaverCommand.h"

#include <gtest/gtest.h>

namespace {

using Action = SaverSwitch::Action;

// One row of the switch table. The window is compared only when the parse reports one, so rows
// that expect no window carry 0 there.
struct SwitchCase {
    const char* text;
    Action action;
    unsigned long window;
};

}  // namespace

// The rows spell out the grammar: a slash or dash, then the letter in either case. For c, p, l and
// a, a colon or a space comes next, then the number. "/p:123456789" (nine digits) is taken, but
// "/p:1234567890" (ten digits) is refused. A leading zero is refused, yet a lone "0" is taken, as
// in "/L:0".
TEST(SaverSwitch, FollowsTheGrammarCaseByCase) {
    const SwitchCase cases[] = {
        {"", Action::Settings, 0},
        {"/c", Action::Settings, 0},
        {"-C", Action::Settings, 0},
        {"/c:123", Action::Settings, 123},
        {"/c 7", Action::Settings, 7},
        {"/c123", Action::Nothing, 0},  // digits straight after the letter
        {"/s", Action::Run, 0},
        {"-S", Action::Run, 0},
        {"/s ", Action::Nothing, 0},  // the run switch with anything more
        {"/s 5", Action::Nothing, 0},
        {"/sx", Action::Nothing, 0},
        {"/p:123", Action::Preview, 123},
        {"/P 123", Action::Preview, 123},
        {"-l 5", Action::Preview, 5},
        {"/L:0", Action::Preview, 0},
        {"/p:0123", Action::Nothing, 0},  // a leading zero
        {"/p:123456789", Action::Preview, 123456789},
        {"/p:1234567890", Action::Nothing, 0},  // ten digits
        {"/p:12a", Action::Nothing, 0},         // trailing characters
        {"/p:12 ", Action::Nothing, 0},
        {"/p", Action::Nothing, 0},
        {"/p:", Action::Nothing, 0},
        {"/p;12", Action::Nothing, 0},
        {"/a 7", Action::Password, 7},
        {"-A:7", Action::Password, 7},
        {"/a", Action::Nothing, 0},
        {"/x", Action::Nothing, 0},
        {"s", Action::Nothing, 0},
        {"\\s", Action::Nothing, 0},
    };
    for (const SwitchCase& c : cases) {
        const SaverSwitch parsed = ParseSaverSwitch(c.text);
        EXPECT_EQ(parsed.action, c.action) << '"' << c.text << '"';
        // The window is checked only when the action already matched and a window was parsed. A
        // wrong action therefore gives one failure, not a second one about the window.
        if (parsed.action == c.action && parsed.hasWindow) {
            EXPECT_EQ(parsed.window, c.window) << '"' << c.text << '"';
        }
    }
}

// Accepted ids are nonzero and below 2^29 = 536870912 = 0x20000000, so "0X1fffffff" is the largest
// hex id taken. A sign, surrounding spaces, trailing characters, a bare "0x" and an overflowing
// number are all refused.
TEST(SaverSwitch, HostWindowIdsAreDecimalOrHexAndBelowTwoToTheTwentyNinth) {
    const struct {
        const char* text;
        bool valid;
        unsigned long id;
    } cases[] = {
        {"4194311", true, 4194311},
        {"0x400007", true, 0x400007},
        {"0X1fffffff", true, 0x1fffffff},
        {"0x20000000", false, 0},  // 2^29: no X window id
        {"536870912", false, 0},
        {"0", false, 0},
        {"0x0", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"12abc", false, 0},
        {"0x12g", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        // The id is read back only for valid rows, so what the parser leaves in it on refusal is
        // never checked.
        unsigned long id = 0;
        EXPECT_EQ(windowing::ParseHostWindowId(c.text, &id), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(id, c.id) << '"' << c.text << '"';
        }
    }
}

// Leading host switches are consumed, and the remaining arguments are joined with spaces into the
// switch text. {"/p", "123"} becomes "/p 123", which gives Preview 123. {"/s", "-root"} becomes
// "/s -root", which is the run switch with more after it, so the action is Nothing and root stays
// false.
TEST(SaverSwitch, HostSwitchesComeFirstAndTheRestIsJoinedIntoTheSwitch) {
    LauncherCommand command = ParseLauncherCommand({"-window-id", "0x400007"});
    EXPECT_TRUE(command.hasHostWindow);
    EXPECT_EQ(command.hostWindow, 0x400007u);
    EXPECT_FALSE(command.saverGiven);

    command = ParseLauncherCommand({"-root"});
    EXPECT_TRUE(command.root);
    EXPECT_FALSE(command.hasHostWindow);

    // A refused id sets hostWindowRefused rather than hasHostWindow, and its text is kept in
    // badHostWindow.
    command = ParseLauncherCommand({"-window-id", "junk"});
    EXPECT_FALSE(command.hasHostWindow);
    EXPECT_TRUE(command.hostWindowRefused);
    EXPECT_EQ(command.badHostWindow, "junk");

    // A host that splits "/p 123" into two arguments means the same switch.
    command = ParseLauncherCommand({"/p", "123"});
    EXPECT_EQ(command.saver.action, Action::Preview);
    EXPECT_EQ(command.saver.window, 123u);

    command = ParseLauncherCommand({"-root", "/s"});
    EXPECT_TRUE(command.root);
    EXPECT_EQ(command.saver.action, Action::Run);

    // Host switches only lead: after the screensaver's switch they are part of it.
    command = ParseLauncherCommand({"/s", "-root"});
    EXPECT_FALSE(command.root);
    EXPECT_EQ(command.saver.action, Action::Nothing);
}

// Host switches take one or two dashes. The id comes as the next argument or after '='. A missing,
// empty or bare "0x" id is refused. No row carries a screensaver switch, so saverGiven stays false
// throughout.
TEST(SaverSwitch, HostSwitchesTakeOneOrTwoDashesAndTheIdAloneOrAfterAnEqualsSign) {
    const struct {
        std::vector<std::string> arguments;
        bool root;
        unsigned long window;  // 0: none taken
        bool refused;
    } cases[] = {
        {{"--root"}, true, 0, false},
        {{"-root"}, true, 0, false},
        {{"--window-id", "0x400007"}, false, 0x400007, false},
        {{"--window-id", "4194311"}, false, 4194311, false},
        {{"-window-id", "0X400007"}, false, 0x400007, false},
        {{"--window-id=0x400007"}, false, 0x400007, false},
        {{"-window-id=4194311"}, false, 4194311, false},
        {{"--root", "--window-id", "0x400007"}, true, 0x400007, false},
        {{"--window-id"}, false, 0, true},
        {{"--window-id="}, false, 0, true},
        {{"--window-id", "0x"}, false, 0, true},
    };
    for (const auto& c : cases) {
        std::string line;
        // The joined arguments become the scoped trace, so each failure names its row.
        for (const std::string& a : c.arguments) line += a + " ";
        SCOPED_TRACE(line);
        const LauncherCommand command = ParseLauncherCommand(c.arguments);
        EXPECT_EQ(command.root, c.root);
        // A window of 0 in the table means none was taken. This works because the id test shows 0
        // is never a valid id.
        EXPECT_EQ(command.hasHostWindow, c.window != 0);
        EXPECT_EQ(command.hostWindow, c.window);
        EXPECT_EQ(command.hostWindowRefused, c.refused);
        EXPECT_FALSE(command.saverGiven);
    }
}
