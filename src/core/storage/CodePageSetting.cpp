#include "core/convert/CodePage.h"
#include "core/storage/PermanentStorage.h"

// Declared beside the conversions that take its answer, kept here above them: the setting lives
// in the store, and the conversions stay plain text work that needs no store.
int GetCodePage() { return PermanentStorage::GetGlobalIntOrDef("temp:codepage", 1252); }
