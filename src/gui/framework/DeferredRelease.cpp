#include "gui/framework/DeferredRelease.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"

#include <utility>
#include <vector>

namespace {

std::vector<ObjectSmartPointer<Object>>& Held() {
    static std::vector<ObjectSmartPointer<Object>> held;
    return held;
}

}  // namespace

int DeferredRelease::_depth = 0;

void DeferredRelease::Release(ObjectSmartPointer<Object> object) {
    if (object == NULL) return;
    if (IsDispatching()) Held().push_back(std::move(object));
    // Otherwise the link goes with the argument.
}

size_t DeferredRelease::HeldCount() { return Held().size(); }

bool DeferredRelease::ReleaseHeld() {
    if (Held().empty()) return false;
    // Destructors may hold more (a screen whose definition loads another): they go next round.
    std::vector<ObjectSmartPointer<Object>> freeing;
    freeing.swap(Held());
    for (ObjectSmartPointer<Object>& object : freeing) object = nullptr;
    return true;
}

void DeferredRelease::EndDispatch() {
    if (!CHECK(_depth > 0)) return;
    if (_depth > 1) {
        --_depth;
        return;
    }
    // Still counted as a dispatch while the posted messages run and the held objects go, so a
    // screen loaded by one of them holds the one it replaces until this loop frees it.
    do {
        MessageServer::DeliverPostedMessages();
    } while (ReleaseHeld());
    --_depth;
}
