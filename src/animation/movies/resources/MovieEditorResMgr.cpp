/*
 * Fills the movie resource registry from a "Resources" element. Load walks the children in order
 * and builds each texture, effect and animation at once into a table by id. It collects the text
 * files' paths and reads them last through LoadTextFiles, which registers every text under an id
 * made unique. The getters look ids up without changing the tables, and Clear empties all of them
 * so the next Load starts afresh.
 */
#include "animation/movies/resources/MovieEditorResMgr.h"

#include "animation/particles/EffectLibrary.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/TextureCreator.h"

#include <tinyxml.h>

#include <algorithm>

MovieEditorResMgr movieEditorResMgr;

namespace {

// Reports a second declaration of the id in a table, where it stands.
template <class Table>
void CheckNewId(const ElementReader& reader, const Table& table, const std::string& id, const char* check) {
    // This only reports: the caller goes on, and its assignment replaces the earlier entry.
    if (table.count(id) == 0) return;
    ReportContext where([&reader, &id] { return reader.DescribeLocation("the id \"" + id + "\" is declared before"); });
    ReportError("Assertion failed", check, __FILE__, __LINE__);
}

}  // namespace

void MovieEditorResMgr::Load(const ObjectWeakPointer<XmlElement>& resources) {
    if (!CHECK(resources != NULL)) return;
    const ElementReader reader(resources);
    ASSERT(reader.GetName() == "Resources");
    std::vector<std::string> textFiles;
    textFiles.reserve(50);
    for (const ElementReader& child : reader.GetChildren()) {
        const std::string name = child.GetName();
        const std::string id = child.GetStringOrDef("id", "");
        if (id.find(' ') != std::string::npos) {
            ReportContext where([&child] { return child.DescribeLocation("attribute \"id\" holds no blank"); });
            // The id is reported but still used as written.
            ASSERT(id.find(' ') == std::string::npos);
        }
        if (name == "texture") {
            CheckNewId(child, _textures, id, "_textures.count(id) == 0");
            // The movie's pictures are in video memory for as long as the movie holds them,
            // whatever the element says; the id is the registry's, not the texture's.
            ObjectSmartPointer<XmlElement> copy(new XmlElement(child.GetElement()));
            copy->SetAttribute("upload", "always");
            copy->SetAttribute("storage", "memory-keeping");
            copy->RemoveAttribute("id");
            MovieTextureResource record;
            record.path = ReadGameFilePath(child, "path");
            // A path outside the game's folder stores a record with no texture. GetTexture then
            // finds the id, reports nothing and gives an empty pointer.
            if (!record.path.empty()) record.texture = CreateTextureFromXml(copy);
            _textures[id] = record;
        } else if (name == "Effect") {
            CheckNewId(child, _effects, id, "_effects.count(id) == 0");
            MovieEffectResource record;
            record.element = ObjectSmartPointer<XmlElement>(new XmlElement(child.GetElement()));
            // The copied element is kept in the record; the TinyXml form exists only for the
            // effect library's read and is freed when this block ends.
            const std::unique_ptr<TiXmlElement> element(record.element->CreateTinyXmlElement());
            effectLibrary.ReadEffectSystems(*element, false, record.effect);
            _effects[id] = std::move(record);
        } else if (name == "Animation" || name == "FrameAnimation") {
            CheckNewId(child, _animations, id, "_animations.count(id) == 0");
            // The animation is built here and registered even when its faults left it without
            // frames.
            _animations[id] = ObjectSmartPointer<MovieEditorAnimationResource>(
                new MovieEditorAnimationResource(ObjectWeakPointer<XmlElement>(child.GetElement())));
        } else if (name == "TextFile") {
            const std::string path = ReadGameFilePath(child, "path");
            // Text files are read after every child has been handled, in their order, through
            // LoadTextFiles.
            if (!path.empty()) textFiles.push_back(path);
        } else {
            ReportContext where([&child] {
                return child.DescribeLocation("a resource is a \"texture\", an \"Effect\", an \"Animation\", a "
                                              "\"FrameAnimation\" or a \"TextFile\"");
            });
            ASSERT(false);
        }
    }
    LoadTextFiles(textFiles);
}

void MovieEditorResMgr::LoadTextFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // The path is marked as read before loading, so a file that failed to load is also skipped
        // until the next Clear.
        if (!_loadedTextFiles.insert(path).second) continue;
        const ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(path));
        const ObjectWeakPointer<XmlElement> root = document->GetRoot();
        if (root == NULL) continue;  // the reader has said why
        for (const ElementReader& text : ElementReader(root).GetChildren("text")) {
            std::string id = text.GetString("id");
            // A text id "intro line" becomes "intro_line", as resource ids hold no blanks.
            std::replace(id.begin(), id.end(), ' ', '_');
            _texts[MakeUniqueTextId(id)] = ObjectSmartPointer<MovieEditorTextResource>(
                new MovieEditorTextResource(document, ObjectWeakPointer<XmlElement>(text.GetElement())));
        }
    }
}

std::string MovieEditorResMgr::MakeUniqueTextId(const std::string& id) const {
    if (_texts.count(id) == 0) return id;
    // With n texts, the n candidates id1 .. idn cannot all be taken, since id itself is one of the
    // n; so a free candidate is always found before the assertion.
    for (size_t i = 1; i <= _texts.size(); ++i) {
        const std::string candidate = id + std::to_string(i);
        if (_texts.count(candidate) == 0) return candidate;
    }
    ASSERT(false);
    return "";
}

void MovieEditorResMgr::Clear() {
    _textures.clear();
    _effects.clear();
    _animations.clear();
    _texts.clear();
    // Forgetting which files were read lets the next Load read them again.
    _loadedTextFiles.clear();
}

// An unknown id is reported and gives an empty pointer; the table gains no entry for it.
ObjectSmartPointer<Texture> MovieEditorResMgr::GetTexture(const std::string& textureId) const {
    // at is reached only after the count check, so it never throws here.
    if (!CHECK(_textures.count(textureId) > 0)) return ObjectSmartPointer<Texture>();
    return _textures.at(textureId).texture;
}

ObjectSmartPointer<MovieEditorAnimationResource> MovieEditorResMgr::GetAnimation(const std::string& animationId) const {
    if (!CHECK(_animations.count(animationId) > 0)) return ObjectSmartPointer<MovieEditorAnimationResource>();
    return _animations.at(animationId);
}

std::unique_ptr<ParticleEffect> MovieEditorResMgr::GetEffect(const std::string& effectId) const {
    if (!CHECK(_effects.count(effectId) > 0)) return nullptr;
    return std::make_unique<ParticleEffect>(_effects.at(effectId).effect);
}

ObjectSmartPointer<MovieEditorTextResource> MovieEditorResMgr::GetText(const std::string& textId) const {
    if (!CHECK(_texts.count(textId) > 0)) return ObjectSmartPointer<MovieEditorTextResource>();
    return _texts.at(textId);
}

MovieEditorResMgr::Counts MovieEditorResMgr::GetCounts() const {
    return Counts{_textures.size(), _effects.size(), _animations.size(), _texts.size(), _loadedTextFiles.size()};
}
