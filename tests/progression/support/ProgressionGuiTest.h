#pragma once
// The GUI harness with the progression layer's names registered (once per program: a second
// registration of a real class is reported).
#include "gui/framework/ControlContainer.h"
#include "gui/support/GuiTest.h"
#include "progression/ProgressionRegistration.h"

class ProgressionGuiTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool registered = [] {
            RegisterProgressionControls();
            return true;
        }();
        (void)registered;
    }
};
