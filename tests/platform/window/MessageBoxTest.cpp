/*
 * Checks, from the environment alone, whether message boxes may be shown, and what a box does when
 * it may not. Each test sets the variables it needs through Environment, whose destructor puts
 * them back, so no case leaks its settings into the next. The cases cover the test switch, the X
 * and Wayland display variables and the virtual display marker.
 */
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets the variables for the test's life and puts the previous values back.
class Environment {
public:
    // The earlier state is recorded before any change, once per call, so a name set twice is
    // recorded twice; a null value unsets the variable instead of setting it to an empty string.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.push_back({name, old != nullptr, old ? old : ""});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Newest first, so a name set more than once ends at its first record, the state before the
    // test: CD_VIRTUAL_DISPLAY, set to "1" and then "0", goes back to what it was.
    ~Environment() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        // Separates an unset variable from one set to the empty string, which both give an empty
        // value.
        bool had;
        std::string value;
    };
    std::vector<Saved> _saved;
};

}  // namespace

TEST(MessageBoxTest, BoxesNeedADisplayAndNoTestSwitch) {
    struct Case {
        const char* test;
        const char* display;
        const char* wayland;
        bool canShow;
    };
    // Among these cases CD_TEST blocks boxes only as "1", while "0" allows them; either display
    // variable is enough, and empty ones count as none.
    const Case cases[] = {
        {"1", ":0", nullptr, false},
        {nullptr, ":0", nullptr, true},
        {"0", ":0", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {nullptr, nullptr, nullptr, false},
        {nullptr, "", "", false},
    };
    for (const Case& c : cases) {
        Environment environment;
        environment.Set("CD_TEST", c.test);
        environment.Set("DISPLAY", c.display);
        environment.Set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(windowing::CanShowMessageBoxes(), c.canShow)
            << (c.test ? c.test : "-") << " " << (c.display ? c.display : "-");
    }
}

// The run script's own virtual X server has a display nobody sees: a box there would wait for
// ever, so the text only goes to standard error.
TEST(MessageBoxTest, AVirtualDisplayGetsNoBoxes) {
    Environment environment;
    environment.Set("CD_TEST", nullptr);
    environment.Set("DISPLAY", ":99");
    environment.Set("CD_VIRTUAL_DISPLAY", "1");
    EXPECT_FALSE(windowing::CanShowMessageBoxes());
    environment.Set("CD_VIRTUAL_DISPLAY", "0");
    EXPECT_TRUE(windowing::CanShowMessageBoxes());
}

TEST(MessageBoxTest, UnderTestsTheBoxIsOnlyWrittenDown) {
    Environment environment;
    environment.Set("CD_TEST", "1");
    environment.Set("DISPLAY", ":0");
    testing::internal::CaptureStderr();
    // Under the switch the call returns false and writes the title and the text, joined by a
    // space, with a newline, to standard error.
    EXPECT_FALSE(windowing::ShowErrorMessageBox("DirectX Version:", "Required DirectX 8.0 or latest"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DirectX Version: Required DirectX 8.0 or latest\n");
}
