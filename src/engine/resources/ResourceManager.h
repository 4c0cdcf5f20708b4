#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"
#include "engine/render/LoadedVertexBuffer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Text.h"
#include "engine/textures/Texture.h"
#include "engine/resources/UsedStrings.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CAnimation;
class OldAnimation;
class RectangleTexture;
class XmlElement;

// What the engine needs of the animation layer above it. The program installs the creators at
// start-up (the engine never includes that layer); until then the sections that need them are
// reported and skipped.
struct AnimationHooks {
    // Builds one of the frame-animation kinds from its element; empty for an unknown name.
    ObjectSmartPointer<Animation> (*createAnimation)(const ObjectWeakPointer<XmlElement>& xe) = nullptr;
    // The numbered-file animations: built without pictures, frames loaded and released later.
    OldAnimation* (*createFromFiles)(const XmlElement& xe) = nullptr;
    void (*loadFrames)(OldAnimation& animation) = nullptr;
    void (*releaseFrames)(OldAnimation& animation) = nullptr;
    void (*destroyOldAnimation)(OldAnimation* animation) = nullptr;
    // A strip animation cut from one texture, uploaded at once.
    CAnimation* (*createFromStrip)(const XmlElement& xe) = nullptr;
};

// The process-wide store of every font, texture, animation, model, sound, music track and text
// the game names by identifier, filled from resource files and text tables.
class ResourceManager {
public:
    ResourceManager();
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // --- resource files ---
    void LoadResources(const ObjectWeakPointer<XmlElement>& root);
    void LoadResourceFile(const std::string& path);
    // Empties every store; in developer mode the used-strings list is saved first.
    void Destroy();
    void AddFrameTexture(const std::string& name, const ObjectWeakPointer<Texture>& texture);

    void LoadFonts(const ObjectWeakPointer<XmlElement>& section);
    void LoadTextures(const ObjectWeakPointer<XmlElement>& section);
    void LoadTextures2D(const ObjectWeakPointer<XmlElement>& section);
    void LoadAnimations(const ObjectWeakPointer<XmlElement>& section);
    void LoadFrameAnimations(const ObjectWeakPointer<XmlElement>& section);
    void LoadOldAnimations(const ObjectWeakPointer<XmlElement>& section);
    void LoadMusic(const ObjectWeakPointer<XmlElement>& section);
    void LoadSounds(const ObjectWeakPointer<XmlElement>& section);
    void LoadModels(const ObjectWeakPointer<XmlElement>& section);
    void LoadForEachFile(const ObjectWeakPointer<XmlElement>& section);

    // --- text tables ---
    void LoadTexts(const std::string& path);
    // With errorFlag given a missing identifier sets it to -1 without a report.
    std::string GetString(const std::string& id, int* errorFlag = nullptr);
    // Null when the identifier is not a text.
    const Text* GetText(const std::string& id) const;
    // The same for the template library, which notes the name as used (in developer mode).
    const Text* FindText(const std::string& id);
    // The element forms the template library made of texts and strings, kept for the whole run:
    // empty when the name has none yet. Adding stores the element (a hard link) and answers it;
    // a name that has one already keeps it, and the answer is empty.
    ObjectWeakPointer<XmlElement> FindTextTemplate(const std::string& name) const;
    ObjectWeakPointer<XmlElement> AddTextTemplate(
        const std::string& name, const ObjectSmartPointer<XmlElement>& element);

    // --- lookups and uploads ---
    ObjectSmartPointer<Texture> GetTexture(const std::string& name);
    ObjectSmartPointer<Texture> GetTextureResource(const std::string& id);
    ObjectSmartPointer<Animation> GetAnimation(const std::string& id);
    UsingPointer<Animation> UseAnimation(const std::string& id);
    ObjectSmartPointer<LoadedVertexBuffer> GetModel(const std::string& id);
    RectangleTexture* GetResource(const std::string& id);
    // "#id" gives the record's own texture (the store keeps it); a file path gives a new,
    // uploaded texture the caller owns. Tell the two apart with IsResourceReference.
    RectangleTexture* CreateRectangleTexture(const std::string& path);
    static bool IsResourceReference(const std::string& path) { return !path.empty() && path[0] == '#'; }
    void UploadTexture(const std::string& id);
    void UploadTextureGroup(const std::string& group);
    void UploadAnimation(const std::string& id);
    void UploadAnimationGroup(const std::string& group);
    void UploadResourceGroup(const std::string& group);
    void ReleaseResourceGroup(const std::string& group);

    // --- hooks installed by the program ---
    static void SetAnimationHooks(const AnimationHooks& hooks);
    static const AnimationHooks& GetAnimationHooks();
    // One step of the start-up screen after each font, texture, animation and model.
    static void SetLoadScreenStep(void (*step)());
    // Fills a text parameter ("[name]") in a copied template; the parameter must occur.
    using TemplateParameterReplacer = void (*)(
        const ObjectSmartPointer<XmlElement>& where, const std::string& what, const std::string& value);
    static void SetTemplateParameterReplacer(TemplateParameterReplacer replacer);
    // Checks a filled copy of a ForEachFile template for parameters left over before it is loaded.
    using TemplateInstanceCheck = void (*)(const ObjectWeakPointer<XmlElement>& xe);
    static void SetTemplateInstanceCheck(TemplateInstanceCheck check);

    // Stores, keyed by identifier.
    ResourceStore<RectangleTexture> _textures2D;
    ResourceStore<OldAnimation> _frameAnimations;
    ResourceStore<CAnimation> _stripAnimations;
    std::map<std::string, std::string> _strings;
    std::map<std::string, Text> _texts;
    std::map<std::string, ObjectWeakPointer<Texture>> _frameTextures;
    std::map<std::string, ObjectSmartPointer<Texture>> _textureResources;
    std::map<std::string, ObjectSmartPointer<LoadedVertexBuffer>> _models;
    std::map<std::string, ObjectSmartPointer<Animation>> _animations;
    ObjectSmartPointer<UsedStrings> _usedStrings;
    std::map<std::string, ObjectSmartPointer<XmlElement>> _textTemplates;

private:
    void LoadSection(const ObjectWeakPointer<XmlElement>& section);
    bool HasRecordGroup(const std::string& group) const;
    void LoadInclude(const ObjectWeakPointer<XmlElement>& section);
    static void LoadScreenStep();

    // The resource files being read, outermost first: an include already on it would read
    // itself for ever.
    std::vector<std::string> _loadingFiles;
    // Strip animations whose picture was loaded for them alone, so they delete it.
    std::set<CAnimation*> _stripOwnsTexture;
};

extern ResourceManager resourceManager;

// The free forms other layers call.
RectangleTexture* CreateRectangleTexture(std::string path);
std::string GetResourceString(std::string id);
// The script functions: "[locale]" in the path is replaced by the current locale first.
void LoadResource(const std::string& path);
void LoadText(const std::string& path);
