#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/SingleChildControl.h"

class LongLifeStorageControl;

// Shows the instance that the LongLifeStorageControl named by its child "storage" (attribute
// "receiverName") keeps or builds, and hands it back to that storage when it dies, so that a
// parent built in its place soon after shows the same instance, not a new one. Everything is
// passed to the instance.
//
// A name that is no receiver, or names a receiver of another kind, is reported and the parent
// shows nothing. When the storage has gone before the parent (a screen going as a whole may free
// them in either order), the instance is released with the parent.
class LongLifeParentControl : public SingleChildControl {
public:
    LongLifeParentControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~LongLifeParentControl() override;

private:
    ObjectWeakPointer<LongLifeStorageControl> _storage;
};
