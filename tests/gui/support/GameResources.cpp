/*
 * Reads a resource XML file and passes each top-level section to the resource manager according to
 * its element name, in file order. LoadGameResources reads the fixed Resources.xml and uses the
 * extras bits to decide whether samples and music load. LoadGameResourceFile reads any file and
 * loads every section kind it recognises. Both skip fonts the render device already holds.
 */
#include "gui/support/GameResources.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

#include <string>

void LoadGameResources(unsigned extras) {
    ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead("Resources.xml"));
    for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
         section = section->GetNextElement()) {
        const std::string name = section->GetName();
        // Fonts load only while the device has no font "arial" yet, so a second call in the same
        // program does not make them twice.
        if (name == "Fonts" && !Render::device.DoesFontExist("arial")) resourceManager.LoadFonts(section);
        if (name == "Textures") resourceManager.LoadTextures(section);
        // The extras are bit flags: kGameSounds | kGameMusic = 3 loads both sections,
        // kGamePicturesOnly = 0 skips both.
        if (name == "Sounds" && (extras & kGameSounds) != 0) resourceManager.LoadSounds(section);
        // The tracks go with the sound device each test frees: every test declares them anew.
        if (name == "Music" && (extras & kGameMusic) != 0) resourceManager.LoadMusic(section);
    }
}

void LoadGameResourceFile(const std::string& file) {
    ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead(file));
    // A file with no root element loads nothing.
    if (resources->GetRoot() == NULL) return;
    for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
         section = section->GetNextElement()) {
        const std::string name = section->GetName();
        if (name == "Fonts") {
            const ObjectWeakPointer<XmlElement> first = section->GetFirstChildElement();
            // Only the section's first font element is checked, by its "name" attribute; no child
            // or no name gives "", and then the whole section loads.
            const std::string font = first != NULL ? ElementReader(first).GetStringOrDef("name", "") : "";
            // The decision covers the whole section, so a new first font loads every font listed
            // after it too.
            if (font.empty() || !Render::device.DoesFontExist(font)) resourceManager.LoadFonts(section);
        }
        if (name == "Textures") resourceManager.LoadTextures(section);
        if (name == "Animations") resourceManager.LoadAnimations(section);
        if (name == "Sounds") resourceManager.LoadSounds(section);
        if (name == "Music") resourceManager.LoadMusic(section);
    }
}
