#include "engine/resources/ResourceManager.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/BitmapFont.h"
#include "engine/video/CAnimation.h"
#include "engine/files/ListDirectory.h"
#include "engine/resources/Locale.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/textures/TextureCreator.h"
#include "platform/files/Files.h"

#include <climits>
#include <cstdlib>

ResourceManager resourceManager;

namespace {

AnimationHooks animationHooks;
void (*loadScreenStep)() = nullptr;
ResourceManager::TemplateParameterReplacer templateParameterReplacer = nullptr;
ResourceManager::TemplateInstanceCheck templateInstanceCheck = nullptr;

using Element = ObjectWeakPointer<XmlElement>;

// The same file however it is named: slashes, letter case and "./" resolved the way every open
// resolves them, then the real path when the file exists.
std::string FileKey(const std::string& path) {
    std::string resolved = platform::ResolvePath(path);
    char buffer[PATH_MAX];
    if (realpath(resolved.c_str(), buffer) != nullptr) resolved = buffer;
    return resolved;
}

// Copies the section's attributes onto a child before the child is read; an attribute the
// child already has is reported and the child's own value kept.
void CopySectionAttributes(const XmlElement& section, XmlElement& child, bool isModel) {
    for (XmlAttribute* attribute = section.GetFirstAttributeLinked(); !section.IsAttributeTail(attribute);
         attribute = attribute->GetNextLinked()) {
        const std::string& attributeName = attribute->GetName();
        bool isFree;
        if (isModel) {
            XmlElement* meshXml = &child;
            isFree = CHECK(!meshXml->HasAttribute(attributeName));
        } else {
            XmlElement* textureXml = &child;
            isFree = CHECK(!textureXml->HasAttribute(attributeName));
        }
        if (isFree) child.SetAttribute(attributeName, attribute->GetValue());
    }
}

// Whether a file attribute was refused (ReadGameFilePath gave "" for a name that was written).
bool Refused(const ElementReader& reader, const std::string& name, const std::string& path) {
    return path.empty() && !reader.GetStringOrDef(name, "").empty();
}

// Whether the records of a kind name their files: a decoded picture or numbered frames are
// loaded by group and may wait ("upload" = "false"); a strip animation is made whole at once.
enum class RecordFiles { Named, None };

// Fills a record store from the section's children of one name. create makes a child's resource,
// or reports why it cannot and answers null: that child is then passed over.
template <class T, class Create>
void FillRecords(ResourceStore<T>& store, const ObjectWeakPointer<XmlElement>& section, const char* name,
    RecordFiles files, Create create) {
    for (Element child = section->GetFirstChildElement(name); child != NULL; child = child->GetNextElement(name)) {
        const ElementReader reader(child);
        const std::string id = reader.GetString("id");
        // A file outside the game's folder is reported and its record left out: nothing (not
        // even a picture's size) is read from it.
        if (files == RecordFiles::Named && reader.Has("path") &&
            Refused(reader, "path", ReadGameFilePath(reader, "path")))
            continue;
        T* res = create(*XmlRaw(child));
        if (res == nullptr) continue;
        ResourceRecord<T> record;
        record.resource = res;
        bool upload = false;
        if (files == RecordFiles::Named) {
            record.path = reader.GetString("path");
            upload = reader.GetBoolOrDef("upload", true);
            record.group = reader.GetStringOrDef("group", "Common");
        } else {
            record.path = "None";
            record.group = "Common";
        }
        store.Add({id, record});
        if (upload) store.Upload(id);
    }
}

}  // namespace

ResourceManager::ResourceManager()
    : _textures2D(
          [](ResourceRecord<RectangleTexture>& record) {
              // Decode and upload back to back: the picture waits in the shared image buffer.
              record.resource->Load(record.path);
              record.resource->Upload();
          },
          [](ResourceRecord<RectangleTexture>& record) { Render::device.ReleaseTexture(*record.resource); },
          [](RectangleTexture* texture) {
              Render::device.ReleaseTexture(*texture);
              delete texture;
          }),
      _frameAnimations(
          [](ResourceRecord<OldAnimation>& record) {
              if (animationHooks.loadFrames) animationHooks.loadFrames(*record.resource);
          },
          [](ResourceRecord<OldAnimation>& record) {
              if (animationHooks.releaseFrames) animationHooks.releaseFrames(*record.resource);
          },
          [](OldAnimation* animation) {
              if (animationHooks.destroyOldAnimation) animationHooks.destroyOldAnimation(animation);
          }),
      _stripAnimations(nullptr, nullptr, [this](CAnimation* animation) {
          if (_stripOwnsTexture.erase(animation) != 0 && animation->_texture != nullptr) {
              Render::device.ReleaseTexture(*animation->_texture);
              delete animation->_texture;
          }
          delete animation;
      }) {}

ResourceManager::~ResourceManager() { Destroy(); }

void ResourceManager::SetAnimationHooks(const AnimationHooks& hooks) { animationHooks = hooks; }
const AnimationHooks& ResourceManager::GetAnimationHooks() { return animationHooks; }
void ResourceManager::SetLoadScreenStep(void (*step)()) { loadScreenStep = step; }
void ResourceManager::SetTemplateParameterReplacer(TemplateParameterReplacer replacer) {
    templateParameterReplacer = replacer;
}

void ResourceManager::SetTemplateInstanceCheck(TemplateInstanceCheck check) { templateInstanceCheck = check; }

void ResourceManager::LoadScreenStep() {
    if (loadScreenStep != nullptr) loadScreenStep();
}

void ResourceManager::Destroy() {
    if (_usedStrings != NULL) _usedStrings->Save();  // writes only in developer mode
    _textures2D.Clear();
    _frameAnimations.Clear();
    _stripAnimations.Clear();
    _animations.clear();
    _frameTextures.clear();
    _textureResources.clear();
    _strings.clear();
    _texts.clear();
    _models.clear();
    _textTemplates.clear();
    _usedStrings = ObjectSmartPointer<UsedStrings>();
}

void ResourceManager::LoadResourceFile(const std::string& path) {
    const std::string key = FileKey(path);
    for (const std::string& loading : _loadingFiles) {
        if (loading == key) {
            REPORT_ERROR("Resource file '" + path + "' includes itself");
            return;
        }
    }
    // Inside a catch scope a failed check leaves by an exception: the file must come off the
    // chain all the same, or every later load of it would be refused as a cycle.
    struct ChainEntry {
        std::vector<std::string>& chain;
        ~ChainEntry() { chain.pop_back(); }
    };
    _loadingFiles.push_back(key);
    ChainEntry entry{_loadingFiles};
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    Element root = document->GetRoot();
    if (root != NULL) LoadResources(root);
}

void ResourceManager::LoadResources(const ObjectWeakPointer<XmlElement>& root) {
    XmlElement* rootXml = XmlRaw(root);
    if (!CHECK(rootXml != NULL)) return;
    Locale::SubstituteLocale(root);
    rootXml->Visit();
    if (!CHECK(rootXml->GetName() == "Resources")) return;
    for (Element section = rootXml->GetFirstChildElement(); section != NULL; section = section->GetNextElement())
        LoadSection(section);
    rootXml->CheckAllVisited();
}

void ResourceManager::LoadSection(const ObjectWeakPointer<XmlElement>& section) {
    const std::string& name = section->GetName();
    if (name == "Fonts")
        LoadFonts(section);
    else if (name == "Textures")
        LoadTextures(section);
    else if (name == "Textures2D")
        LoadTextures2D(section);
    else if (name == "Animations")
        LoadAnimations(section);
    else if (name == "FrameAnimations")
        LoadFrameAnimations(section);
    else if (name == "OldAnimations")
        LoadOldAnimations(section);
    else if (name == "Music")
        LoadMusic(section);
    else if (name == "Sounds")
        LoadSounds(section);
    else if (name == "Models")
        LoadModels(section);
    else if (name == "ForEachFile")
        LoadForEachFile(section);
    else if (name == "Include")
        LoadInclude(section);
    else
        ASSERT(false);
}

void ResourceManager::LoadInclude(const ObjectWeakPointer<XmlElement>& section) {
    const ElementReader reader(section);
    if (!reader.Has("file")) {
        reader.GetString("file");  // reports the missing attribute
        return;
    }
    const std::string file = ReadGameFilePath(reader, "file");
    if (!file.empty()) LoadResourceFile(file);
}

void ResourceManager::LoadFonts(const ObjectWeakPointer<XmlElement>& section) {
    const ElementReader sectionReader(section);
    std::string path = ReadGameFilePath(sectionReader, "path");
    // A folder outside the game's was reported; its fonts are not read.
    if (Refused(sectionReader, "path", path)) return;
    ASSERT(path.length() > 0);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    for (Element font = section->GetFirstChildElement(); font != NULL; font = font->GetNextElement()) {
        if (!CHECK(font->GetName() == "font")) continue;
        const ElementReader reader(font);
        const std::string name = reader.GetString("name");
        if (reader.Has("aliasOf")) {
            Render::device.AliasFont(name, reader.GetString("aliasOf"));
            continue;
        }
        // Every glyph of a line adds the track (and a space its size) to the pen: beyond a glyph's
        // own scale they would only overflow it.
        const int track = reader.GetIntInRange("track", -BitmapFont::MAX_SPACING, BitmapFont::MAX_SPACING);
        const int spaceSize =
            reader.Has("spaceSize") ? reader.GetIntInRange("spaceSize", -1, BitmapFont::MAX_SPACING) : -1;
        BitmapFont bitmapFont(name, track, spaceSize, path);
        Render::device.RegisterFont(bitmapFont);
        LoadScreenStep();
    }
}

void ResourceManager::LoadTextures(const ObjectWeakPointer<XmlElement>& section) {
    for (Element texture = section->GetFirstChildElement("texture"); texture != NULL;
         texture = texture->GetNextElement("texture")) {
        CopySectionAttributes(*XmlRaw(section), *XmlRaw(texture), false);
        const ElementReader reader(texture);
        const std::string id = reader.GetString("id");
        if (reader.Has("aliasOf")) {
            const std::string target = reader.GetString("aliasOf");
            auto found = _textureResources.find(target);
            if (found == _textureResources.end()) {
                // Aliases name textures declared earlier; an alias declared first is an empty
                // entry, and every lookup of the alias reports it.
                _textureResources[id] = ObjectSmartPointer<Texture>();
            } else {
                _textureResources[id] = found->second;
            }
        } else {
            // A part of another texture, or a frame around one, names no file of its own: only a
            // texture with its own picture has a path, and only such a one can take the place of
            // a packed animation's frame.
            const std::string kind = reader.GetStringOrDef("kind", "native");
            const bool ownPicture = kind != "partial" && kind != "extension";
            auto frame = ownPicture ? _frameTextures.find(reader.GetString("path")) : _frameTextures.end();
            if (frame != _frameTextures.end()) {
                ObjectWeakPointer<Texture> moved = frame->second;
                _frameTextures.erase(frame);
                _frameTextures[id] = moved;
            } else {
                _textureResources[id] = CreateTextureFromXml(texture);
            }
        }
        LoadScreenStep();
    }
}

void ResourceManager::LoadTextures2D(const ObjectWeakPointer<XmlElement>& section) {
    const auto create = [](const XmlElement& texture) {
        RectangleTexture* res = CreateRectangleTextureResource(texture);
        ASSERT(res != NULL);
        return res;
    };
    FillRecords(_textures2D, section, "texture2D", RecordFiles::Named, create);
}

void ResourceManager::LoadAnimations(const ObjectWeakPointer<XmlElement>& section) {
    for (Element child = section->GetFirstChildElement(); child != NULL; child = child->GetNextElement()) {
        const std::string id = ElementReader(child).GetString("id");
        if (_animations.find(id) != _animations.end()) REPORT_ERROR("Animation '" + id + "' already loaded");
        if (!CHECK(animationHooks.createAnimation != NULL)) continue;
        _animations[id] = animationHooks.createAnimation(child);
        LoadScreenStep();
    }
}

void ResourceManager::LoadFrameAnimations(const ObjectWeakPointer<XmlElement>& section) {
    const auto create = [](const XmlElement& animation) -> OldAnimation* {
        if (!CHECK(animationHooks.createFromFiles != NULL)) return nullptr;
        OldAnimation* res = animationHooks.createFromFiles(animation);
        ASSERT(res != NULL);
        return res;
    };
    FillRecords(_frameAnimations, section, "animation", RecordFiles::Named, create);
}

void ResourceManager::LoadOldAnimations(const ObjectWeakPointer<XmlElement>& section) {
    const auto create = [this](const XmlElement& animation) -> CAnimation* {
        if (!CHECK(animationHooks.createFromStrip != NULL)) return nullptr;
        CAnimation* res = animationHooks.createFromStrip(animation);
        if (!CHECK(res != NULL)) return res;
        // A strip whose picture is a file, not a texture record, is the picture's only owner.
        if (!IsResourceReference(ElementReader(&animation).GetStringOrDef("texture", "#")))
            _stripOwnsTexture.insert(res);
        return res;
    };
    FillRecords(_stripAnimations, section, "animation", RecordFiles::None, create);
}

void ResourceManager::LoadMusic(const ObjectWeakPointer<XmlElement>& section) {
    for (Element track = section->GetFirstChildElement(); track != NULL; track = track->GetNextElement()) {
        if (!CHECK(track->GetName() == "track")) continue;
        const ElementReader reader(track);
        const std::string id = reader.GetString("id");
        const std::string path = ReadGameFilePath(reader, "path");
        if (Refused(reader, "path", path)) continue;
        const std::string tag = reader.GetStringOrDef("tag", "Common");
        Sound::soundSystem.AddTrack(id, tag, path);
    }
}

void ResourceManager::LoadSounds(const ObjectWeakPointer<XmlElement>& section) {
    for (Element sample = section->GetFirstChildElement(); sample != NULL; sample = sample->GetNextElement()) {
        const ElementReader reader(sample);
        const std::string id = reader.GetString("id");
        if (reader.Has("aliasOf")) {
            Sound::soundSystem.AddSampleAlias(id, reader.GetString("aliasOf"));
            continue;
        }
        const std::string path = ReadGameFilePath(reader, "path");
        if (Refused(reader, "path", path)) continue;
        const int mix = reader.GetInt("mix");
        const std::string& kind = sample->GetName();
        if (kind != "sample" && kind != "sampleEx") {
            ASSERT(false);
            continue;
        }
        const int volume = reader.GetIntOrDef("volume", -1);
        const int pan = reader.GetIntOrDef("pan", -101);
        const float panFactor = reader.GetFloatOrDef("panFactor", 1.0f);
        Sound::soundSystem.AddSample(id, path, mix, volume, pan, panFactor);
    }
}

void ResourceManager::LoadModels(const ObjectWeakPointer<XmlElement>& section) {
    for (Element model = section->GetFirstChildElement("model"); model != NULL;
         model = model->GetNextElement("model")) {
        CopySectionAttributes(*XmlRaw(section), *XmlRaw(model), true);
        const std::string id = ElementReader(model).GetString("id");
        if (_models.find(id) != _models.end()) REPORT_ERROR("Model '" + id + "' already loaded");
        _models[id] = LoadModel(*XmlRaw(model));
        LoadScreenStep();
    }
}

void ResourceManager::LoadForEachFile(const ObjectWeakPointer<XmlElement>& section) {
    const ElementReader sectionReader(section);
    const std::string directory = ReadGameFilePath(sectionReader, "directory");
    if (Refused(sectionReader, "directory", directory)) return;
    const std::vector<std::string> files =
        ListDirectory(directory + "/*", FileAttributesCondition(0, 0).ExcludeDirectories().ExcludeHidden());
    ASSERT(files.size() != 0);
    Element templateXml = section->GetFirstChildElement();
    const bool hasTemplate = CHECK(templateXml != NULL);
    const bool hasReplacer = CHECK(templateParameterReplacer != NULL);
    if (!hasTemplate || !hasReplacer) return;
    for (std::string name : files) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        }
        const size_t extPos = name.rfind('.');
        if (!CHECK(extPos != std::string::npos)) continue;
        ObjectSmartPointer<XmlElement> copy(new XmlElement(XmlRaw(templateXml)));
        templateParameterReplacer(copy, "[directory]", directory);
        templateParameterReplacer(copy, "[name]", name.substr(0, extPos));
        templateParameterReplacer(copy, "[ext]", name.substr(extPos + 1));
        if (templateInstanceCheck != nullptr) templateInstanceCheck(ObjectWeakPointer<XmlElement>(copy));
        LoadResources(copy);
    }
}

void ResourceManager::AddFrameTexture(const std::string& name, const ObjectWeakPointer<Texture>& texture) {
    _frameTextures[name] = texture;
}

void LoadResource(const std::string& path) {
    std::string file = path;
    bool changed = false;
    Locale::ReplaceParameter(file, "[locale]", GetCurrentLocale(), changed);
    resourceManager.LoadResourceFile(file);
}
