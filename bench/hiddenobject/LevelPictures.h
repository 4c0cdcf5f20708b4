#pragma once
// The pictures of a hidden-object level as its file names them: texture id to the picture's path
// (the English one where the path has a language), and object id to texture id.
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"

#include <map>
#include <string>

struct LevelPictures {
    std::map<std::string, std::string> paths;
    std::map<std::string, std::string> objectTextures;

    explicit LevelPictures(const std::string& levelFile) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(levelFile));
        const ElementReader level(XmlRaw(document->GetRoot()));
        for (const ElementReader& texture : level.GetChild("Resources").GetChildren())
            paths[texture.GetString("id")] = English(texture.GetString("path"));
        for (const ElementReader& object : level.GetChild("objects").GetChildren())
            if (object.GetName() == "picture")
                objectTextures[object.GetString("objectId")] = object.GetString("textureId");
    }

private:
    static std::string English(std::string path) {
        const size_t at = path.find("[locale]");
        if (at != std::string::npos) path.replace(at, 8, "English");
        return path;
    }
};
