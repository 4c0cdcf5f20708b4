/*
 * Registers each level file's textures under keys of the form "<level file>#<id>", creates them on
 * demand and holds one level's set at a time. ReadLevelResources fills the key-to-path map and the
 * level's key list. GetTexture creates and caches a texture from a key. LoadGroup creates a
 * level's textures and holds them until ReleaseGroup, and Clear forgets everything.
 */
#include "hiddenobject/levels/LevelResourceManager.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCreator.h"
#include "engine/window/TimeCounter.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"
#include "platform/files/GameFolderPath.h"

LevelResourceManager levelResourceManager;

namespace {

// Null until SetUploadStep sets it; LoadGroup then calls it once per key.
LevelResourceManager::UploadStep uploadStep = nullptr;

}  // namespace

void LevelResourceManager::SetUploadStep(UploadStep step) { uploadStep = step; }

void LevelResourceManager::ReadLevelResources(const std::string& levelFile) {
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(levelFile));
    const XmlElement* root = XmlRaw(document->GetRoot());
    // A level without textures still uploads (nothing), and so does one whose file could not be
    // read (the reader said so): its dive is not played, and the play field says why.
    _groupsMap.insert(std::make_pair(levelFile, IdList()));
    // A missing root, or one with no name, ends the read with the empty group in place.
    if (root == nullptr || root->PeekName().empty()) return;
    const ElementReader resources = ElementReader(root).GetChild("Resources", "resourcesXml != NULL");
    for (const ElementReader& texture : resources.GetChildren("texture2D")) {
        Locale::SubstituteLocale(ObjectWeakPointer<XmlElement>(texture.GetElement()));
        const std::string id = texture.GetString("id");
        const std::string path = texture.GetString("path");
        std::string resolved;
        std::string refusal;
        if (!platform::ResolveInsideGameFolder(path, resolved, refusal)) {
            // The context lasts only for this report, pointing it at the path attribute; the
            // texture is then skipped.
            ReportContext where([&] { return texture.DescribeLocation("attribute \"path\" = \"" + path + "\""); });
            REPORT_ERROR("Texture \"" + levelFile + "#" + id + "\": the path \"" + path + "\" " + refusal);
            continue;
        }
        AddTexture(levelFile, id, resolved);
    }
}

void LevelResourceManager::AddTexture(const std::string& levelFile, const std::string& id, const std::string& path) {
    const std::string key = levelFile + "#" + id;
    // A key already present, as when a level file is read a second time, is reported and its first
    // path kept.
    if (!_mapIdFile.insert(std::make_pair(key, path)).second) {
        REPORT_ERROR("Texture \"" + key + "\" already defined");
        return;
    }
    _groupsMap[levelFile].push_back(key);
}

ObjectSmartPointer<Texture> LevelResourceManager::GetTexture(const std::string& key) {
    auto cached = _textureCache.find(key);
    if (cached != _textureCache.end()) return cached->second;
    auto i = _mapIdFile.find(key);
    if (!CHECK_AS(i != _mapIdFile.end(), "i != _mapIdFile.end()")) return ObjectSmartPointer<Texture>();
    ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
    element->SetAttribute("path", i->second);
    element->SetAttribute("upload", "refcount");
    element->SetAttribute("storage", "disk-onquery");
    element->SetAttribute("address", "clamp");
    ObjectSmartPointer<Texture> texture = CreateTextureFromXml(ObjectWeakPointer<XmlElement>(element));
    // Only a created texture is cached, so a failed creation is tried again at the next request.
    if (texture != NULL) _textureCache[key] = texture;
    return texture;
}

ObjectSmartPointer<Texture> LevelResourceManager::GetTexture(const std::string& levelFile, const std::string& id) {
    return GetTexture(levelFile + "#" + id);
}

void LevelResourceManager::LoadGroup(const std::string& levelFile) {
    auto group = _groupsMap.find(levelFile);
    if (!CHECK_AS(group != _groupsMap.end(), "_groupsMap.find(filename) != _groupsMap.end()")) return;
    // An upload before the last level's release would keep both levels in memory for good.
    if (!CHECK_AS(_preloadedTextures.empty(), "_preloadedTextures.size() == 0")) ReleaseGroup();
    TimeCounter counter("load resourses of \"" + levelFile + "\" time = ");
    const IdList keys = group->second;
    for (size_t i = 0; i < keys.size(); ++i) {
        ObjectSmartPointer<Texture> texture = GetTexture(keys[i]);
        // A texture that could not be created is left out, yet still counts toward the progress
        // and the hook call.
        if (texture != NULL) _preloadedTextures.push_back(UsingPointer<Texture>(texture));
        if (uploadStep != nullptr) uploadStep();
        // The progress is the share of keys done: with 4 keys, 0.25, 0.5, 0.75 and 1. An empty
        // group leaves it unset.
        HiddenObjectProgress::LoadLevelProgress().Set(static_cast<float>(i + 1) / static_cast<float>(keys.size()));
    }
    counter.WriteToLog();
}

void LevelResourceManager::ReleaseGroup() { _preloadedTextures.clear(); }

void LevelResourceManager::Clear() {
    ReleaseGroup();
    _textureCache.clear();
    _groupsMap.clear();
    // The paths and groups go too, so a level file must be read again before any of its textures
    // can be got.
    _mapIdFile.clear();
}

LevelResourceManager::IdList LevelResourceManager::GetKeys(const std::string& levelFile) const {
    auto group = _groupsMap.find(levelFile);
    // An unknown level file gives an empty list.
    return group != _groupsMap.end() ? group->second : IdList();
}
