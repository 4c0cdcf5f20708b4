#pragma once

// Points the engine's own hooks at the services that answer them: the locale and developer mode
// read from the store, and texture lookups by identifier served by the resource manager. The
// game program calls it once, before the layers above register theirs.
void RegisterEngineServices();
