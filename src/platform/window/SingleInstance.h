#pragma once
#include <string>

namespace windowing {

// One running game per user: a lock file held with flock for the life of this object (the
// kernel lets go of it when the process ends, however it ends, so a crash leaves no stale
// lock), and a Unix socket beside it on which a later start asks the running one to come
// forward. Nothing is written into the lock file; a PID in it could be stale or reused.
class SingleInstance {
public:
    // name: the lock's base name; folder: where the lock and the socket live (empty: the
    // user's runtime folder, see RuntimeFolder).
    explicit SingleInstance(const std::string& name, const std::string& folder = std::string());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other process holds the lock: this one holds it from now on and listens for
    // raise requests. A lock file that cannot be opened counts as a normal start, as the game
    // should rather run twice than not at all.
    bool Acquire();
    bool IsHeld() const { return _lockFd >= 0; }

    // For a later start: asks the holder to raise its window; false when nobody answered.
    bool AskFirstToRaise() const;
    // For the holder: true once for every raise request that has arrived; never waits.
    bool TakeRaiseRequest();

    std::string LockPath() const;
    std::string SocketPath() const;

    // $XDG_RUNTIME_DIR when it names an absolute, existing folder; otherwise /tmp.
    static std::string RuntimeFolder();

private:
    std::string _base;  // folder + "/" + name
    int _lockFd = -1;
    int _listenFd = -1;
};

}  // namespace windowing
