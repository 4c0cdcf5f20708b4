#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// Keeps a control built from a template (child "template", attribute "name") across the death
// of the LongLifeParentControl that shows it. A dying parent hands its instance back here; the
// storage keeps it, neither drawn nor updated, for two of its own updates, so that a parent built
// meanwhile (its part of the screen rebuilt) takes over the same running instance. After that
// the instance is released.
//
// Registered under the name of its child "messageReceiver" only so that parents find it: every
// message sent to it is the default's (reported as not handled).
class LongLifeStorageControl : public MouseTransparentControl, public MessageReceiver {
public:
    LongLifeStorageControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~LongLifeStorageControl() override;

    void Draw() override {}
    void Update(float dt) override;

    // The kept instance (the storage lets go of it), or a new one built from the template
    // without a parent.
    ObjectSmartPointer<Control> TakeChild();
    // Keeps the instance of a dying parent for two updates; its parent link is emptied.
    void StoreChild(const ObjectSmartPointer<Control>& child);

private:
    std::string _templateName;
    ObjectSmartPointer<Control> _child;
    int _framesToLive = 0;
};
