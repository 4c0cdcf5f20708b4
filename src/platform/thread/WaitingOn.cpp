/*
 * Keeps a per-thread note of what the thread blocks on: each WaitingOn swaps its value in and
 * restores the outer one on exit, so nested scopes unwind in order.
 */
#include "platform/thread/WaitingOn.h"

namespace platform {

namespace {

thread_local std::atomic<Waiting> thisThreadsWait{Waiting::Nothing};

}  // namespace

WaitingOn::WaitingOn(Waiting what) : _outer(thisThreadsWait.exchange(what)) {}

WaitingOn::~WaitingOn() { thisThreadsWait = _outer; }

const std::atomic<Waiting>* ThisThreadsWait() { return &thisThreadsWait; }

const char* WaitName(Waiting what) {
    switch (what) {
        case Waiting::Display:
            return "a call to its display";
        case Waiting::Disk:
            return "a write to its disk";
        case Waiting::Nothing:
            break;
    }
    // Nothing, and any value outside the enum, reads as the main thread's own call.
    return "a call of its main thread";
}

}  // namespace platform
