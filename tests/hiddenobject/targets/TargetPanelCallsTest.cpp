// The target list's calls to the panel: at once to the attached panel, else kept for the panel
// that attaches (the play screen builds the panel after the field that sets up the targets),
// dropped with the target list that made them, and never to a panel that has gone.
#include "hiddenobject/targets/TargetPanelCalls.h"

#include "hiddenobject/support/RecordingTargetPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lines = std::vector<std::string>;

void Add(const void* caller, const std::string& name) {
    TargetPanelCalls::Make(caller, [name](TargetPanel& panel) { panel.AddTarget(name); });
}

TEST(TargetPanelCalls, CallsWaitForThePanelInOrderAndGoWithTheirCaller) {
    const int level = 0, gone = 0;
    Add(&level, "a");
    Add(&gone, "x");
    Add(&level, "b");
    TargetPanelCalls::DropWaiting(&gone);
    {
        RecordingTargetPanel panel;
        EXPECT_EQ(panel.received, (Lines{"Add target name a", "Add target name b"}));
        Add(&level, "c");  // at once
        EXPECT_EQ(panel.received.back(), "Add target name c");
        {
            // A newer panel takes the place; the older one leaving does not empty it.
            auto newer = std::make_unique<RecordingTargetPanel>();
            TargetPanelCalls::Detach(panel);
            Add(&level, "d");
            EXPECT_EQ(newer->received, Lines{"Add target name d"});
        }
        Add(&level, "e");
        EXPECT_EQ(panel.received.size(), 3u);  // gone from the place with the newer one
    }
    RecordingTargetPanel later;
    EXPECT_EQ(later.received, Lines{"Add target name e"});
    TargetPanelCalls::DropWaiting(&level);
}

}  // namespace
