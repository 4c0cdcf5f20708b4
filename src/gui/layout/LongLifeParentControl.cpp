#include "gui/layout/LongLifeParentControl.h"

#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/layout/LongLifeStorageControl.h"

#include <utility>

namespace {

// The storage the element names; reported (followed by the line that says where the name stands)
// and null when the name is no receiver or one of another kind.
LongLifeStorageControl* FindStorage(const ElementReader& storage) {
    if (!storage) return nullptr;  // reported where it was looked for
    const std::string name = storage.GetString("receiverName");
    ReportContext where([&] { return storage.DescribeLocation("attribute \"receiverName\" = \"" + name + "\""); });
    const ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver(name);
    if (receiver == NULL) return nullptr;  // reported by the message server
    auto* keeper = dynamic_cast<LongLifeStorageControl*>(receiver.GetIfAlive());
    CHECK_AS(keeper != nullptr, "_storage != NULL");
    return keeper;
}

}  // namespace

LongLifeParentControl::LongLifeParentControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe) {
    LongLifeStorageControl* storage = FindStorage(ElementReader(xe).GetChild("storage"));
    if (storage == nullptr) return;
    _storage = ObjectWeakPointer<LongLifeStorageControl>(storage);
    ObjectSmartPointer<Control> child = storage->TakeChild();
    if (child == NULL) return;
    child->SetParent(ObjectWeakPointer<Control>(this));
    SetChild(child);
}

LongLifeParentControl::~LongLifeParentControl() {
    LongLifeStorageControl* storage = _storage.GetIfAlive();
    if (storage == nullptr) return;  // no storage: the child goes with this parent
    ObjectSmartPointer<Control> child = std::move(_child);
    _child = nullptr;
    if (!CHECK_AS(child != NULL, "controlPtr != NULL")) return;
    storage->StoreChild(child);
}
