#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// What stands on a screen for a control whose class is not built yet: it takes no input, draws
// and updates nothing, and leaves its element unread. The first one of each name writes one plain
// line to the log, so a screen that uses it still loads without an error line.
class PlaceholderControl : public MouseTransparentControl {
public:
    PlaceholderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float) override {}

    // The line the first placeholder of a name writes.
    static std::string LogLine(const std::string& elementName);
};

// The same for a definition: it does nothing while it lives and nothing when it goes.
class PlaceholderDefinition : public Definition {
public:
    explicit PlaceholderDefinition(const ObjectWeakPointer<XmlElement>& xe);

    static std::string LogLine(const std::string& elementName);
};
