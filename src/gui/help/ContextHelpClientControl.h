#pragma once
#include "gui/help/HelpClientControl.h"

// Wraps one monitored control (the first child element of "controlToMonitor") and asks the
// nearest ContextHelpServerControl above it for the template named by "controlToShow"
// ("templateName", required; empty: no help) while the mouse is on that control. The template
// is looked up when the client is built. "times" ("initial", "reshow") says how long the mouse
// must rest. Every input, the update and the draw go to the monitored control.
class ContextHelpClientControl : public HelpClientControl {
public:
    ContextHelpClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

protected:
    bool IsHelpEnabled() const override { return !_templateName.empty(); }
};
