#include "platform/audio/openal/CreateOpenALAudio.h"

#include "platform/audio/openal/OpenALAudio.h"

#include <cstdlib>
#include <dlfcn.h>

namespace platform {

namespace {

// alsa-lib's error handler type (asoundlib.h's snd_lib_error_handler_t).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library below it write their own diagnostics to standard error: a
// machine without a sound card gets a screenful at every start, though the game logs what it
// needs itself. Both are quietened unless the user asked for OpenAL's messages
// (ALSOFT_LOGLEVEL); the setting is read at OpenAL's first call, so it must come before that.
void QuietenSoundLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL loads ALSA itself when it first looks for devices; loading it here first gives the
    // same library, whose error handler is then ours. No ALSA: nothing to quieten.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
    // The library stays loaded for the process's life: OpenAL keeps using it.
}

}  // namespace

std::unique_ptr<Audio> CreateOpenALAudio() {
    QuietenSoundLibraries();
    return std::make_unique<OpenALAudio>();
}

}  // namespace platform
