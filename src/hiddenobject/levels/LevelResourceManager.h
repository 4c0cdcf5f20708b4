#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class Texture;

// The keeper of the hidden-object levels' textures. It learns every level file's "Resources"
// when the locations are read, makes each texture on its first request (in device memory only
// while something uses it) and uploads the textures of the next level while the loading screen
// shows the progress. A texture's key is the level file's name, "#" and its id, so two level
// files may use one id for pictures of their own.
//
// The textures of a level file that a download may have brought must be the game's own files:
// a path outside the game's folder is reported and the texture is not made.
class LevelResourceManager {
public:
    using IdList = std::vector<std::string>;
    // One step of the message pump while a level uploads; the game installs it (see
    // SetUploadStep). Without one the upload simply goes on.
    using UploadStep = void (*)();

    // Reads the "Resources" of one level file: its "texture2D" children ("id", "path"), with
    // "[locale]" replaced, in file order. A file that cannot be read is known with no textures.
    void ReadLevelResources(const std::string& levelFile);
    // Records one texture. A key that is already known is reported and keeps its first path.
    void AddTexture(const std::string& levelFile, const std::string& id, const std::string& path);
    // The texture of the key (level file + "#" + id), made on the first request and the same
    // object afterwards; an unknown key is reported and gives none.
    ObjectSmartPointer<Texture> GetTexture(const std::string& key);
    ObjectSmartPointer<Texture> GetTexture(const std::string& levelFile, const std::string& id);

    // Uploads the textures of a level file, one after another: after each the pump takes one
    // step (so the loading screen keeps drawing) and the player's float "Load level progress"
    // is set to the share done. The textures stay in use until ReleaseGroup.
    void LoadGroup(const std::string& levelFile);
    // Lets the uploaded textures go.
    void ReleaseGroup();
    // Forgets every level file and texture (the locations go).
    void Clear();

    // The keys of a level file, in file order (none for a file never read).
    IdList GetKeys(const std::string& levelFile) const;
    int GetPreloadedCount() const { return static_cast<int>(_preloadedTextures.size()); }

    static void SetUploadStep(UploadStep step);

private:
    std::map<std::string, std::string> _mapIdFile;
    std::map<std::string, IdList> _groupsMap;
    std::list<UsingPointer<Texture>> _preloadedTextures;
    std::map<std::string, ObjectSmartPointer<Texture>> _textureCache;
};

// The one keeper of the game.
extern LevelResourceManager levelResourceManager;
