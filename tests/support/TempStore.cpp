#include "support/TempStore.h"

#include "core/storage/PermanentStorage.h"
#include "support/CapturedReports.h"

#include <fstream>

const char* const TempStore::kEmpty = "<Storage><Globals/></Storage>";

TempStore::TempStore(const std::string& folder, const std::string& defaultFile)
    : _storageFile(folder + "/Storage.xml"), _previousStorageFile(PermanentStorage::GetStorageFilePath()),
      _previousDefaultFile(PermanentStorage::GetDefaultFilePath()) {
    if (PermanentStorage::IsLoaded()) {
        // Left loaded by an earlier test of this program: it goes into this folder, where it
        // harms nothing, and not into a file of its own that may be gone or be real.
        CapturedReports quiet;
        PermanentStorage::SetStorageFilePath(folder + "/Leftover.xml");
        PermanentStorage::Save();
    }
    PermanentStorage::SetStorageFilePath(_storageFile);
    PermanentStorage::SetDefaultFilePath(defaultFile.empty() ? folder + "/StorageDefault.xml" : defaultFile);
}

TempStore::~TempStore() { Close(); }

void TempStore::Load(const std::string& storageText) {
    std::ofstream(_storageFile, std::ios::binary) << storageText;
    PermanentStorage::Load();
}

void TempStore::LoadAsFound() { PermanentStorage::Load(); }

void TempStore::Close() {
    if (_closed) return;
    _closed = true;
    if (PermanentStorage::IsLoaded()) PermanentStorage::Save();
    PermanentStorage::SetStorageFilePath(_previousStorageFile);
    PermanentStorage::SetDefaultFilePath(_previousDefaultFile);
}
