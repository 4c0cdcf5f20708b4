#pragma once
// The tank scene as the tank fuzz targets run it: the layers up to the aquarium registered once,
// a player whose stored tank is given, the scene built over it as a tank screen holds it, a few
// frames, the tank stored back, and the store saved and read again. Nothing may crash or hang.
#include "FuzzSupport.h"
#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "gui/GuiRegistration.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzztank {

// With no background or pieces of a game: each of them missing is reported.
inline const char* const kTankScene =
    "<ZOrderControl minZ='0.25' minY='40' maxY='560' minX='50' maxX='750' invisibleMinX='300' "
    "invisibleMaxX='500'><messageReceiver name='Aquarium bottom'/></ZOrderControl>";

inline void WriteText(const std::string& path, const std::string& text) {
    WriteFuzzInput(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The working folder is the fuzz folder while it lives (the tank reads ini.xml and its line
// scripts there), and the one before again after: the fuzzer and the replay read their inputs by
// names that may be relative.
class InFuzzFolder {
public:
    InFuzzFolder() {
        if (getcwd(_before, sizeof(_before)) == nullptr || chdir(FuzzFolder().c_str()) != 0) std::abort();
    }
    ~InFuzzFolder() {
        if (chdir(_before) != 0) std::abort();
    }
    InFuzzFolder(const InFuzzFolder&) = delete;
    InFuzzFolder& operator=(const InFuzzFolder&) = delete;

private:
    char _before[4096];
};

// Reports silenced, the layers registered (once).
inline void Prepare() {
    SetErrorSink(&IgnoreReport);
    SetLineSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const bool registered = [] {
        RegisterGuiControls();
        RegisterAnimationControls();
        RegisterAquariumControls();
        return true;
    }();
    (void)registered;
}

// Loads the templates of the text, in place of any of the names given that an earlier input left.
inline void LoadTemplates(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
    const std::string file = FuzzFolder() + "templates.xml";
    WriteText(file, text);
    LoadTemplate(file);
}

// LoadTemplates of a text of the target's own, once for the process.
inline void LoadTemplatesOnce(const char* text) {
    static const bool loaded = [text] {
        LoadTemplates(text, {});
        return true;
    }();
    (void)loaded;
}

// The player "P" with tank 1 stored as state (and the more variables given), the scene built over
// it and run, stored back, and the store saved and read again.
inline void RunTank(const std::string& state, const std::string& moreVariables = std::string(), int frames = 4) {
    const InFuzzFolder folder;
    const std::string storage = FuzzFolder() + "Storage.xml";
    WriteText(storage, "<Storage><Globals/><Player name=\"P\"><Variable name=\"Current Tank\" type=\"string\" "
                       "value=\"1\"/>" +
                           moreVariables + "<Variable name=\"1 Aquarium bottom\" type=\"xml\">" + state +
                           "</Variable></Player><ActivePlayer name=\"P\"/></Storage>");
    std::remove((storage + ".bad").c_str());
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    PermanentStorage::Load();
    {
        const std::string scene = kTankScene;
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(scene.data(), scene.data() + scene.size()));
        ObjectSmartPointer<Control> tank =
            ControlFactory::CreateControl(document->GetRoot(), ObjectWeakPointer<Control>());
        if (tank != NULL) {
            for (int frame = 0; frame < frames; ++frame) tank->Update(0.25f);
            if (tank.IsCastable<ZOrderControl>()) tank.Cast<ZOrderControl>()->Save();
        }
    }
    PermanentStorage::Save();
    PermanentStorage::Load();
    PermanentStorage::Save();
    std::remove((storage + ".bad").c_str());
}

}  // namespace fuzztank
