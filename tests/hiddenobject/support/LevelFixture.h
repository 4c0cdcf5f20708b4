#pragma once
// Levels made by the test: one level file "level.xml" whose pictures all show the 10 x 10 opaque
// texture "t" unless they name another, the constants the level model reads, and the script
// functions the game's scripts would hold (the visibility of each object, its window).
#include "hiddenobject/support/HiddenObjectFixture.h"

#include "core/object/ObjectSmartPointer.h"
#include "gui/support/TestPictures.h"

#include <map>
#include <memory>
#include <string>

class ISpyItemCommon;
class ISpyItems;
#include "hiddenobject/model/ISpyGroups.h"

class LevelFixture : public HiddenObjectFixture {
protected:
    LevelFixture();
    ~LevelFixture() override;

    void SetUp() override;
    void TearDown() override;

    // A picture element: enabled and shown, no rotation, scale 1, opaque white, at (400, 300);
    // `extra` holds name="value" pairs that add attributes or replace these ("alpha=\"0\"").
    static std::string Pic(const std::string& objectId, const std::string& group, const std::string& extra = "");
    // A hint item of that number.
    static std::string Hint(int number);

    // Writes a new level file (the objects and groups given; the textures "t" and those added
    // by AddLevelTexture) and builds its items and groups in the current mode.
    ObjectSmartPointer<ISpyItems> Items(const std::string& objects, const std::string& groups = "");
    ObjectSmartPointer<ISpyGroups> Groups() const { return _groups; }
    void AddLevelTexture(const std::string& id, int width, int height, const testpictures::Pixels& pixels);
    // The "Resources" content of the level textures so far.
    const std::string& LevelTextures() const { return _textures; }
    // The script's visibility of each object (GetVisibilityOfObject) and its window.
    void Visibilities(const std::map<std::string, float>& byObject, float vmin, float vmax);
    // The text resources given, in English.
    void Texts(const std::map<std::string, std::string>& texts);

    // The common settings the items of Items get (none unless a test sets them).
    ObjectSmartPointer<ISpyItemCommon> itemCommon;

private:
    std::string _textures;
    int _levels = 0;
    ObjectSmartPointer<ISpyGroups> _groups;
};
