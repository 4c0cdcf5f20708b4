/*
 * Collects every file a resource file names by parsing it with TinyXML and walking its sections as
 * the header describes. Walker::File reads one file, Text substitutes "[locale]" and parses it,
 * and Resources sorts each section into fonts, files or errors. Include and ForEachFile recurse
 * back into File or Text with the depth raised by one. All results and faults are appended to the
 * single ResourceRefs the walker holds by reference, and GameCanOpen then checks a collected path
 * against the folder.
 */
#include "ResourceRefs.h"
#include "GameFolder.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace gamefolder {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string Attribute(const TiXmlElement* e, const char* name) {
    // An absent attribute reads as an empty string, so callers cannot tell a missing attribute
    // from an empty one.
    const char* value = e->Attribute(name);
    return value ? value : "";
}

class Walker {
public:
    Walker(const std::string& gameDir, const std::string& locale, ResourceRefs& refs)
        : _gameDir(gameDir), _locale(locale), _refs(refs) {}

    void File(const std::string& path, int depth) {
        // More than 8 nested includes or ForEachFile expansions are reported and the walk stops
        // there, which also ends an include cycle; nothing is thrown.
        if (depth > 8) {
            _refs.errors.push_back("includes nest too deep at " + path);
            return;
        }
        if (!Exists(_gameDir + "/" + path)) {
            _refs.errors.push_back("missing resource file " + path);
            return;
        }
        Text(ReadAll(_gameDir + "/" + path), path, depth);
    }

private:
    void Text(std::string text, const std::string& where, int depth) {
        // The text is taken by value because "[locale]" is replaced before parsing, anywhere in
        // the file, include names too: "local/[locale]/X.xml" with English becomes
        // "local/English/X.xml".
        ReplaceAll(text, "[locale]", _locale);
        TiXmlDocument document;
        document.Parse(text.c_str());
        if (document.Error() || !document.RootElement()) {
            _refs.errors.push_back(where + ": " + document.ErrorDesc());
            return;
        }
        Resources(document.RootElement(), where, depth);
    }

    void Resources(const TiXmlElement* root, const std::string& where, int depth) {
        // A wrong root is only reported; its sections are still walked.
        if (root->ValueStr() != "Resources") _refs.errors.push_back(where + ": root is not Resources");
        for (const TiXmlElement* section = root->FirstChildElement(); section;
             section = section->NextSiblingElement()) {
            const std::string name = section->ValueStr();
            if (name == "Fonts") {
                std::string folder = Attribute(section, "path");
                // A slash is added so that folder + name + extension forms a path, while an empty
                // folder stays empty.
                if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
                for (const TiXmlElement* font = section->FirstChildElement(); font; font = font->NextSiblingElement())
                    if (!font->Attribute("aliasOf")) _refs.fonts.push_back({folder, Attribute(font, "name")});
            } else if (name == "Textures" || name == "Textures2D" || name == "Sounds" || name == "Music" ||
                       name == "Models") {
                for (const TiXmlElement* item = section->FirstChildElement(); item; item = item->NextSiblingElement())
                    if (!item->Attribute("aliasOf"))
                        _refs.files.push_back({name, Attribute(item, "id"), Attribute(item, "path")});
            } else if (name == "FrameAnimations") {
                for (const TiXmlElement* a = section->FirstChildElement(); a; a = a->NextSiblingElement())
                    FrameFiles(a);
            } else if (name == "Animations") {
                for (const TiXmlElement* a = section->FirstChildElement(); a; a = a->NextSiblingElement())
                    AnimationFiles(a);
            } else if (name == "OldAnimations") {
                for (const TiXmlElement* a = section->FirstChildElement(); a; a = a->NextSiblingElement())
                    if (Attribute(a, "texture").rfind("#", 0) != 0)
                        _refs.files.push_back({name, Attribute(a, "id"), Attribute(a, "texture")});
            } else if (name == "Include") {
                File(Attribute(section, "file"), depth + 1);
            } else if (name == "ForEachFile") {
                ForEachFile(section, where, depth);
            } else {
                _refs.errors.push_back(where + ": unknown section " + name);
            }
        }
    }

    // An animation's pictures are its "texture" children; a TextureSetAnimation fills "[frameId]"
    // with its ids, from start by step, zero-padded to the widest id.
    void AnimationFiles(const TiXmlElement* a) {
        const TiXmlElement* texture = a->FirstChildElement("texture");
        if (!texture) return;
        const std::string path = Attribute(texture, "path");
        const size_t at = path.find("[frameId]");
        // Any other animation, or a texture path without the placeholder, yields its single path
        // unchanged.
        if (a->ValueStr() != "TextureSetAnimation" || at == std::string::npos) {
            _refs.files.push_back({"Animations", Attribute(a, "id"), path});
            return;
        }
        int count = 0, start = 0, step = 0;
        a->QueryIntAttribute("count", &count);
        a->QueryIntAttribute("start", &start);
        a->QueryIntAttribute("step", &step);
        // The width comes from the last id: start 1, count 12, step 1 gives a last id of 12, so
        // width 2 and files "01" to "12". Missing attributes stay 0, so a count of 0 yields no
        // files.
        const size_t width = std::to_string(start + (count - 1) * step).size();
        for (int i = 0; i < count; ++i) {
            std::string number = std::to_string(start + i * step);
            number.insert(0, width > number.size() ? width - number.size() : 0, '0');
            _refs.files.push_back(
                {"Animations", Attribute(a, "id"), path.substr(0, at) + number + path.substr(at + 9)});
        }
    }

    // Frame n of a numbered animation is path + prefix + number + "." + format, the number
    // zero-padded to the digit count of start + keys.
    void FrameFiles(const TiXmlElement* a) {
        int keys = 0, start = 0, step = 0;
        a->QueryIntAttribute("keys", &keys);
        a->QueryIntAttribute("start", &start);
        a->QueryIntAttribute("step", &step);
        // Here the width comes from start + keys, not from the last frame: start 0, keys 10, step
        // 1 gives width 2 and frames "00" to "09".
        const size_t width = std::to_string(start + keys).size();
        for (int i = 0; i < keys; ++i) {
            std::string number = std::to_string(start + i * step);
            number.insert(0, width > number.size() ? width - number.size() : 0, '0');
            _refs.files.push_back({"FrameAnimations", Attribute(a, "id"),
                Attribute(a, "path") + Attribute(a, "prefix") + number + "." + Attribute(a, "format")});
        }
    }

    void ForEachFile(const TiXmlElement* section, const std::string& where, int depth) {
        const std::string directory = Attribute(section, "directory");
        // The first child element is the pattern. It is printed once and parsed per file through
        // Text, so it must itself be a Resources element, or each expansion reports that the root
        // is not Resources.
        const TiXmlElement* pattern = section->FirstChildElement();
        const std::filesystem::path folder = std::filesystem::path(_gameDir) / directory;
        if (!pattern || !std::filesystem::is_directory(folder)) {
            _refs.errors.push_back(where + ": ForEachFile over a missing folder " + directory);
            return;
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // An empty folder is reported, and the loop below then does nothing.
        if (names.empty()) _refs.errors.push_back(where + ": ForEachFile over an empty folder " + directory);
        TiXmlPrinter printer;
        pattern->Accept(&printer);
        for (std::string file : names) {
            // The name is lowercased before substitution, and the last dot splits it:
            // "Fish.Big.PNG" gives [name] "fish.big" and [ext] "png". [directory] keeps its
            // spelling.
            for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
            const size_t dot = file.rfind('.');
            if (dot == std::string::npos) {
                _refs.errors.push_back(where + ": file without extension in " + directory);
                continue;
            }
            std::string text = printer.Str();
            ReplaceAll(text, "[directory]", directory);
            ReplaceAll(text, "[name]", file.substr(0, dot));
            ReplaceAll(text, "[ext]", file.substr(dot + 1));
            // The depth rises so expansions count toward the nesting limit, and the location names
            // the file for any fault.
            Text(text, where + " (ForEachFile " + file + ")", depth + 1);
        }
    }

    std::string _gameDir;
    std::string _locale;
    // The walker writes into the caller's ResourceRefs, so it must not outlive it.
    ResourceRefs& _refs;
};

}  // namespace

ResourceRefs CollectResourceRefs(
    const std::string& gameDir, const std::string& resourceFile, const std::string& locale) {
    ResourceRefs refs;
    // The walk starts at depth 0 on a temporary walker.
    Walker(gameDir, locale, refs).File(resourceFile, 0);
    return refs;
}

bool GameCanOpen(const std::string& gameDir, const std::string& path) {
    const std::string full = gameDir + "/" + path;
    if (Exists(full)) return true;
    // A replacement is considered only for a three-letter extension after a dot: "a.png" passes,
    // "a.jpeg" and "a.pn" return false.
    if (path.size() <= 4 || path[path.size() - 4] != '.') return false;
    const std::string base = full.substr(0, full.size() - 4);
    const std::string extension = path.substr(path.size() - 3);
    // The base comes from the full path: a missing "textures/x.png" is satisfied by
    // "textures/x_pa.jpg" and "textures/x_pb.jpg". Only all-lower or all-upper extensions are
    // matched.
    if (extension == "png" || extension == "PNG") return Exists(base + "_pa.jpg") && Exists(base + "_pb.jpg");
    if (extension == "jpg" || extension == "JPG") return Exists(base + "_b.jpg");
    if (extension == "tga" || extension == "TGA") return Exists(base + "_ta.jpg") && Exists(base + "_tb.jpg");
    return false;
}

}  // namespace gamefolder
