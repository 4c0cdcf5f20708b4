#include "gui/layout/LongLifeStorageControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/templates/TemplateLib.h"

#include <utility>

LongLifeStorageControl::LongLifeStorageControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    _templateName = ElementReader(xe).GetChild("template").GetString("name");
}

LongLifeStorageControl::~LongLifeStorageControl() {
    // A kept instance goes with the storage (it may be this storage's own destruction that the
    // screen is going through); its parent link is already empty.
    ObjectSmartPointer<Control> child = std::move(_child);
    _child = nullptr;
}

ObjectSmartPointer<Control> LongLifeStorageControl::TakeChild() {
    if (_child != NULL) {
        ObjectSmartPointer<Control> child = std::move(_child);
        _child = nullptr;
        _framesToLive = 0;
        return child;
    }
    const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(_templateName);
    TemplateLib::CheckFullyInstantiated(shared);
    ObjectSmartPointer<Control> child = ControlFactory::CreateControl(shared, ObjectWeakPointer<Control>());
    if (XmlElement* element = XmlRaw(shared)) element->CheckAllVisited();
    return child;
}

void LongLifeStorageControl::StoreChild(const ObjectSmartPointer<Control>& child) {
    if (!CHECK(child != NULL)) return;
    // A second instance handed back before the first was taken over replaces it.
    ObjectSmartPointer<Control> previous = std::move(_child);
    _child = child;
    _framesToLive = 2;
    _child->SetParent(ObjectWeakPointer<Control>());
    if (previous != NULL) DeferredRelease::Release(std::move(previous));
}

void LongLifeStorageControl::Update(float) {
    ASSERT(_framesToLive >= 0);
    if (_framesToLive <= 0) {
        ASSERT(_child == NULL);
        return;
    }
    if (--_framesToLive > 0) return;
    ASSERT(_child != NULL);
    ObjectSmartPointer<Control> child = std::move(_child);
    _child = nullptr;
    // Nothing of the instance runs now (it is neither drawn nor updated), but it may hold
    // receivers whose messages are on their way in this dispatch.
    DeferredRelease::Release(std::move(child));
}
