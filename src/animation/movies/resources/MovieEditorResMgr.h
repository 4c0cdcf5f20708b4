#pragma once
#include "animation/movies/resources/MovieEditorAnimationResource.h"
#include "animation/movies/resources/MovieEditorTextResource.h"
#include "animation/movies/resources/MovieResourceRecords.h"
#include "animation/particles/ParticleEffect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "engine/textures/Texture.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class XmlElement;

// The resources of the movie being played, by the string ids its "Resources" element gives them.
// Movie objects take their picture, frames, effect or text from here when they are built, by
// their "resId", and keep them through their own pointers; the registry is emptied whenever a
// movie is loaded or a movie control goes, which leaves the built objects untouched.
//
//   <Resources>
//     <texture id="reef" path="textures/movies/reef.jpg" filter="linear"/>   made with upload "always"
//     <Animation id="mouth" path="textures/movies/mouth.png" width="64" height="40" count="9" first="0" last="8"/>
//     <FrameAnimation id="swim" path="textures/movies/swim/" prefix="fish" extension="png" count="12" start="0" step="1"/>
//     <Effect id="sparkle"><ParticleSystem .../></Effect>                 every system written out in full
//     <TextFile path="movies/English/texts.xml"/>                        its "text" elements, each file read once
//   </Resources>
//
// Ids hold no blanks. An id declared twice in one table is reported and the later declaration
// replaces the earlier; text ids are made unique instead ("intro_line", "intro_line1", ...).
// A lookup of an unknown id is reported and gives an empty pointer.
class MovieEditorResMgr {
public:
    void Load(const ObjectWeakPointer<XmlElement>& resources);
    // Empties every table and forgets which text files were read.
    void Clear();

    ObjectSmartPointer<Texture> GetTexture(const std::string& textureId) const;
    ObjectSmartPointer<MovieEditorAnimationResource> GetAnimation(const std::string& animationId) const;
    // A new copy of the effect: each object runs its own.
    std::unique_ptr<ParticleEffect> GetEffect(const std::string& effectId) const;
    ObjectSmartPointer<MovieEditorTextResource> GetText(const std::string& textId) const;

    // Reads every file not read since the last Clear and registers its root's "text" children.
    void LoadTextFiles(const std::vector<std::string>& paths);
    // id when no text has it; else the first free of id + "1", id + "2", ...
    std::string MakeUniqueTextId(const std::string& id) const;

    // How many entries each table holds, for tests and the log.
    struct Counts {
        size_t textures, effects, animations, texts, textFiles;
    };
    Counts GetCounts() const;

private:
    std::unordered_map<std::string, MovieTextureResource> _textures;
    std::unordered_map<std::string, MovieEffectResource> _effects;
    std::unordered_map<std::string, ObjectSmartPointer<MovieEditorAnimationResource>> _animations;
    std::unordered_map<std::string, ObjectSmartPointer<MovieEditorTextResource>> _texts;
    std::set<std::string> _loadedTextFiles;
};

extern MovieEditorResMgr movieEditorResMgr;
