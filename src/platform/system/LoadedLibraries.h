#pragma once

namespace platform {

// Keeps every shared library loaded now mapped until the process ends, those the drivers opened
// themselves included. The drivers (OpenGL's, the X libraries SDL opens, OpenAL's back ends) load
// and unload parts of themselves as devices come and go; an unloaded driver leaves behind the
// blocks that only its own globals pointed to, and a leak check at exit then counts them as lost
// and cannot even name where they came from. Kept loaded, their globals still hold them. Call it
// once a device is up; calling again also keeps what loaded since.
void KeepLoadedLibrariesUntilExit();

}  // namespace platform
