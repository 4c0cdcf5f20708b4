/*
 * Checks how a controller manager takes in, steps and deletes controllers. A controller given to
 * addController waits as pending until FlushPending, which gives it one Update of zero. Each later
 * Update asks every running controller IsFinished, steps only those that are unfinished and not
 * suspended, and deletes the finished ones after the pass. Probe writes every call into a shared
 * Journal, so each test compares the exact call order.
 */
#include "engine/window/ControllerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records every call in a shared journal, e.g. "a:update 0", "a:finished?", "a:deleted".
struct Journal {
    std::vector<std::string> lines;
};

// Heap probes are handed to the manager, which deletes them; the destructor's journal line is how
// the tests see that deletion.
class Probe : public IController {
public:
    Probe(const std::string& name, Journal& journal) : IController(name), _journal(journal) {}
    ~Probe() override { _journal.lines.push_back(name + ":deleted"); }

    void Update(float dt) override {
        // std::to_string(0.5f) gives "0.500000", which is cut to "0.5"; a zero step logs "0.0".
        _journal.lines.push_back(name + ":update " + std::to_string(dt).substr(0, 3));
        ++updates;
        // Lets a test call back into the manager from inside a step, for example to add
        // controllers mid-Update or mid-flush.
        if (onUpdate) onUpdate();
    }
    bool IsFinished() override {
        _journal.lines.push_back(name + ":finished?");
        return done;
    }

    bool done = false;
    int updates = 0;
    std::function<void()> onUpdate;

private:
    Journal& _journal;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(ControllerManager, PendingGetsUpdateZeroAtFlushThenSteps) {
    Core::ControllerManager manager;
    Journal j;
    Probe* a = new Probe("a", j);
    manager.addController(a);
    EXPECT_TRUE(manager.HasPending());
    // Before FlushPending the pending controller is neither asked nor stepped, so the journal
    // stays empty.
    manager.Update(0.5f);  // not yet taken in
    EXPECT_TRUE(j.lines.empty());

    manager.FlushPending();
    EXPECT_FALSE(manager.HasPending());
    manager.Update(0.5f);
    // The flush's zero step comes at once; the next Update asks before it steps.
    EXPECT_EQ(j.lines, (Lines{"a:update 0.0", "a:finished?", "a:update 0.5"}));

    j.lines.clear();
    a->done = true;
    manager.Update(0.5f);
    EXPECT_EQ(j.lines, (Lines{"a:finished?", "a:deleted"}));
}

TEST(ControllerManager, FinishedFromTheStartIsFlushedThenDeletedWithoutAStep) {
    Core::ControllerManager manager;
    Journal j;
    Probe* a = new Probe("a", j);
    a->done = true;
    manager.addController(a);
    manager.FlushPending();
    manager.Update(0.25f);
    // A controller finished from the start still gets its zero step at flush; the 0.25 step never
    // shows because it is found finished first.
    EXPECT_EQ(j.lines, (Lines{"a:update 0.0", "a:finished?", "a:deleted"}));
}

TEST(ControllerManager, SuspendedIsAskedButNotStepped) {
    Core::ControllerManager manager;
    Journal j;
    Probe* a = new Probe("a", j);
    Probe* b = new Probe("b", j);
    manager.addController(a);
    manager.addController(b);
    manager.FlushPending();
    j.lines.clear();
    // suspended is a field of IController, not of Probe.
    a->suspended = true;
    manager.Update(0.5f);
    EXPECT_EQ(j.lines, (Lines{"a:finished?", "b:finished?", "b:update 0.5"}));

    j.lines.clear();
    a->done = true;
    manager.Update(0.5f);
    // a is deleted only after b has been stepped, so deletion waits for the whole pass.
    EXPECT_EQ(j.lines, (Lines{"a:finished?", "b:finished?", "b:update 0.5", "a:deleted"}));
    b->done = true;
    // Lets the manager delete b while the journal it writes to still exists.
    manager.Update(0.5f);
}

TEST(ControllerManager, AddedDuringAStepWaitsAndRunsAfterEarlierOnes) {
    Core::ControllerManager manager;
    Journal j;
    Probe* a = new Probe("a", j);
    manager.addController(a);
    manager.FlushPending();
    Probe* b = new Probe("b", j);
    Probe* c = new Probe("c", j);
    a->onUpdate = [&] {
        // a's zero step from the flush counts as its first update, so this fires during the Update
        // below.
        if (a->updates == 2) {
            manager.addController(b);
            manager.addController(c);
        }
    };
    manager.Update(0.5f);
    EXPECT_TRUE(manager.HasPending());
    EXPECT_EQ(j.lines.back(), "a:update 0.5");

    j.lines.clear();
    manager.FlushPending();
    manager.Update(0.5f);
    // The flush steps b, then c, in the order they were added, and the next Update runs a, which
    // came earlier, before them.
    EXPECT_EQ(j.lines, (Lines{"b:update 0.0", "c:update 0.0", "a:finished?", "a:update 0.5", "b:finished?",
                           "b:update 0.5", "c:finished?", "c:update 0.5"}));
    a->done = b->done = c->done = true;
    manager.Update(0.1f);
    EXPECT_EQ(j.lines.back(), "c:deleted");
}

TEST(ControllerManager, ControllerAddedByAFlushedOneIsFlushedInTheSameCall) {
    Core::ControllerManager manager;
    Journal j;
    Probe* a = new Probe("a", j);
    Probe* b = new Probe("b", j);
    a->onUpdate = [&] {
        // a's first update is its zero step from FlushPending, so b is added while that flush runs
        // and gets its own zero step in the same call.
        if (a->updates == 1) manager.addController(b);
    };
    manager.addController(a);
    manager.FlushPending();
    EXPECT_EQ(j.lines, (Lines{"a:update 0.0", "b:update 0.0"}));
    a->done = b->done = true;
    manager.Update(0.1f);
    EXPECT_EQ(j.lines.back(), "b:deleted");
}

// At the end of the program no step comes: controllers that finished since the last one (a
// layered animation's player stopped by its closing screen) are deleted by ReleaseFinished,
// running or pending, and the others stay.
TEST(ControllerManager, ReleaseFinishedDeletesWhatNoStepWillPurge) {
    Core::ControllerManager manager;
    Journal j;
    Probe* stopped = new Probe("stopped", j);
    Probe* going = new Probe("going", j);
    // It lives on the stack and is never finished, so the manager must not delete it.
    Probe kept("kept", j);
    manager.addController(stopped);
    manager.addController(&kept);
    manager.FlushPending();
    manager.addController(going);
    stopped->done = true;
    going->done = true;
    j.lines.clear();
    manager.ReleaseFinished();
    EXPECT_EQ(
        j.lines, (Lines{"stopped:finished?", "stopped:deleted", "kept:finished?", "going:finished?", "going:deleted"}));
    EXPECT_FALSE(manager.HasPending());
    j.lines.clear();
    manager.Update(0.5f);
    EXPECT_EQ(j.lines, (Lines{"kept:finished?", "kept:update 0.5"}));
}
