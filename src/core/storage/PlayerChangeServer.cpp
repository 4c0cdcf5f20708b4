#include "core/storage/PlayerChangeServer.h"

#include "core/report/NoThrowAssert.h"
#include "core/storage/PlayerChangeListener.h"

#include <map>
#include <vector>

namespace PlayerChangeServer {

namespace {

// Keyed by address: the weak pointers themselves have no order.
std::map<const PlayerChangeListener*, ObjectWeakPointer<PlayerChangeListener>>& Listeners() {
    static std::map<const PlayerChangeListener*, ObjectWeakPointer<PlayerChangeListener>> listeners;
    return listeners;
}

// A listener may build or destroy other listeners while it is notified, so the walk runs over a
// snapshot and calls only those still registered.
template <class Call>
void NotifyAll(Call call) {
    std::vector<const PlayerChangeListener*> snapshot;
    snapshot.reserve(Listeners().size());
    for (const auto& entry : Listeners()) snapshot.push_back(entry.first);
    for (const PlayerChangeListener* key : snapshot) {
        auto i = Listeners().find(key);
        if (i == Listeners().end()) continue;
        ObjectWeakPointer<PlayerChangeListener> listener = i->second;
        if (PlayerChangeListener* target = listener.operator->()) call(*target);
    }
}

}  // namespace

void NotifyBeforeChange() {
    NotifyAll([](PlayerChangeListener& listener) { listener.BeforePlayerChange(); });
}

void NotifyAfterChange() {
    NotifyAll([](PlayerChangeListener& listener) { listener.AfterPlayerChange(); });
}

void NotifyBeforeCommit() {
    NotifyAll([](PlayerChangeListener& listener) { listener.BeforeCommit(); });
}

void AddListener(const ObjectWeakPointer<PlayerChangeListener>& listener) {
    const PlayerChangeListener* key = listener.operator->();
    if (key == nullptr) return;
    ASSERT(Listeners().find(key) == Listeners().end());
    Listeners().emplace(key, listener);
}

void RemoveListener(const PlayerChangeListener* listener) {
    auto i = Listeners().find(listener);
    // Runs in the listener's destructor: reported, never thrown.
    ASSERT_NOTHROW(i != Listeners().end());
    if (i == Listeners().end()) return;
    Listeners().erase(i);
}

size_t GetListenerCount() { return Listeners().size(); }

}  // namespace PlayerChangeServer
