#include "platform/system/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace platform {

namespace {

int KeepLoaded(dl_phdr_info* library, size_t, void*) {
    // The program itself and the kernel's helper have no name; they never unload.
    if (library->dlpi_name == nullptr || library->dlpi_name[0] == '\0') return 0;
    // RTLD_NOLOAD opens nothing new: it marks the library already there as never to be unloaded,
    // and the handle's count is given back at once.
    if (void* handle = dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    return 0;
}

}  // namespace

void KeepLoadedLibrariesUntilExit() { dl_iterate_phdr(&KeepLoaded, nullptr); }

}  // namespace platform
