#pragma once
#include <string>

// The store pointed at "Storage.xml" and "StorageDefault.xml" of a test's folder for as long as
// this lives. At the end a store still loaded is saved (which empties it) and the paths found at
// the start are put back, so no later test meets a loaded store whose folder has gone.
class TempStore {
public:
    static const char* const kEmpty;  // a store with no variables and no players

    // The template may live elsewhere (the sample game's own).
    explicit TempStore(const std::string& folder, const std::string& defaultFile = std::string());
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Writes the storage file and loads it.
    void Load(const std::string& storageText = kEmpty);
    // Loads what the folder holds: without a storage file, the template, as at a first start.
    void LoadAsFound();
    // What the destructor does, for a test that wants to see the reports of the final save.
    void Close();

    const std::string& StorageFile() const { return _storageFile; }

private:
    std::string _storageFile;
    std::string _previousStorageFile;
    std::string _previousDefaultFile;
    bool _closed = false;
};
