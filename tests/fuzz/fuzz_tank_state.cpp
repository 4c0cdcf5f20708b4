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
#include <string>

namespace {

// The tank scene as a tank screen holds it, with no background or pieces of a game: each of them
// missing is reported.
const char* const kTankScene =
    "<ZOrderControl minZ='0.25' minY='40' maxY='560' minX='50' maxX='750' invisibleMinX='300' "
    "invisibleMaxX='500'><messageReceiver name='Aquarium bottom'/></ZOrderControl>";

// Two fish kinds as the game's templates give them (their pictures are missing, which is
// reported), so stored fish of these names are built and swim.
const char* const kFishKinds =
    "<Templates><Template templateName='GoldfishControlTemplate'><FishControl name='Goldfish' jump='false'>"
    "<animations side='goldfish_side' front='goldfish_front' back='goldfish_back' shadow='goldfish_shadow'/>"
    "<fishInfo acceleration='40' accTime='1.5' minPause='3' maxPause='8' minAction='2' minSpeed='40' emotionX='20' "
    "emotionY='44' mouthX='6' mouthY='34' mouseAction='run_away_on_click' school='0' race='0.5' curiosity='0.6' "
    "study='true' maxAngle='30' turnTime='1.2' distPerAnimation='40'/></FishControl></Template>"
    "<Template templateName='NeonControlTemplate'><FishControl name='Neon' jump='true'>"
    "<animations side='neon_side' front='neon_front' back='neon_back' shadow='neon_shadow'/>"
    "<fishInfo acceleration='60' minPause='2' maxPause='5' minAction='1' minSpeed='60' emotionX='8' emotionY='10' "
    "mouthX='2' mouthY='8' mouseAction='run_away' school='1.0' race='0.8' curiosity='0.2' maxAngle='40' "
    "turnTime='0.6' distPerAnimation='25'/></FishControl></Template></Templates>";

void WriteText(const std::string& path, const std::string& text) {
    WriteFuzzInput(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

// Any bytes as the stored state of a player's tank (the variable "1 Aquarium bottom" of
// Storage.xml): the store reads it, the tank scene builds its clients from it, runs a few frames,
// stores it back and the store saves; the saved store reads again without a report, and nothing
// may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetLineSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const bool registered = [] {
        RegisterGuiControls();
        RegisterAnimationControls();
        RegisterAquariumControls();
        const std::string kinds = FuzzFolder() + "kinds.xml";
        WriteText(kinds, kFishKinds);
        LoadTemplate(kinds);
        return true;
    }();
    (void)registered;
    const std::string storage = FuzzFolder() + "Storage.xml";
    WriteText(
        storage, "<Storage><Globals/><Player name=\"P\"><Variable name=\"Current Tank\" type=\"string\" value=\"1\"/>"
                 "<Variable name=\"1 Aquarium bottom\" type=\"xml\">" +
                     std::string(reinterpret_cast<const char*>(data), size) +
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
            for (int frame = 0; frame < 4; ++frame) tank->Update(0.25f);
            if (tank.IsCastable<ZOrderControl>()) tank.Cast<ZOrderControl>()->Save();
        }
    }
    PermanentStorage::Save();
    PermanentStorage::Load();
    PermanentStorage::Save();
    std::remove((storage + ".bad").c_str());
    return 0;
}
