#include "gui/support/GameResources.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/XmlDocumentRead.h"
#include "core/xml/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

#include <string>

void LoadGameResources(unsigned extras) {
    // The sound system keeps its tracks from one test to the next: music is declared once.
    static bool musicLoaded = false;
    ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead("Resources.xml"));
    for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
         section = section->GetNextElement()) {
        const std::string name = section->GetName();
        if (name == "Fonts" && !Render::device.DoesFontExist("arial")) resourceManager.LoadFonts(section);
        if (name == "Textures") resourceManager.LoadTextures(section);
        if (name == "Sounds" && (extras & kGameSounds) != 0) resourceManager.LoadSounds(section);
        if (name == "Music" && (extras & kGameMusic) != 0 && !musicLoaded) {
            resourceManager.LoadMusic(section);
            musicLoaded = true;
        }
    }
}
