/*
 * Keeps one installed hooks pointer and routes immediate exits through it; without hooks, the C
 * streams are flushed and _exit skips atexit handlers and static destructors.
 */
#include "engine/window/ApplicationHooks.h"

#include <cstdio>
#include <unistd.h>

namespace {

ApplicationHooks* installed = nullptr;

void ExitWithoutShutdown(int code) {
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace

void ApplicationHooks::ExitProcess(int code) { ExitWithoutShutdown(code); }

void SetApplicationHooks(ApplicationHooks* hooks) { installed = hooks; }

ApplicationHooks* GetApplicationHooks() { return installed; }

void ExitProcessNow(int code) {
    if (installed)
        installed->ExitProcess(code);
    else
        ExitWithoutShutdown(code);
}
