#include "FuzzSupport.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "progression/characters/ShowTipsControl.h"

#include <cstdint>
#include <string>

namespace {

// A player for whom a tip is due, with what picks each kind of tip: the next ordinary tip after
// "Current Tip", an event tip (a first cup) or an indicator tip (play time long past the last one).
const char* const kTipsPlayers[] = {
    "<Variable name=\"Current Tip\" type=\"string\" value=\"\"/>",
    "<Variable name=\"Current Tip\" type=\"string\" value=\"plants\"/>",
    "<Variable name=\"1 Cup\" type=\"string\" value=\"Bronze\"/>",
    "<Variable name=\"Spam Time\" type=\"int\" value=\"0\"/>"
    "<Variable name=\"Player in game time\" type=\"float\" value=\"1000\"/>"
    "<Variable name=\"1 Fish indicator value\" type=\"float\" value=\"0.1\"/>",
};

const char* const kTipsScreen =
    "<ShowTipsControl><messageReceiver name=\"Tips\"/><messagesFile name=\"*\"/><options varShowTips=\"showTips\" "
    "varShowNext=\"showNext\" pauseBeforeShow=\"0.5\" visibleTime=\"4\" x=\"10\" y=\"20\" textWidth=\"400\"/>"
    "</ShowTipsControl>";

}  // namespace

// Any bytes as the tips file (dialogs/Tips.xml): for each kind of tip a player can be due, the
// control reads the file as its screen opens, cuts the tip into lines and shows it after its pause
// (no font, no window template, no receivers: each is reported); nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetLineSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const std::string file = FuzzFolder() + "Tips.xml";
    WriteFuzzInput(file, data, size);
    std::string screen = kTipsScreen;
    screen.replace(screen.find('*'), 1, file);
    const ObjectSmartPointer<XmlDocumentRead> document(
        new XmlDocumentRead(screen.data(), screen.data() + screen.size()));
    const std::string storage = FuzzFolder() + "Storage.xml";
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    for (const char* player : kTipsPlayers) {
        const std::string store = std::string("<Storage><Globals/><Player name=\"P\">") +
                                  "<Variable name=\"LevelNumber\" type=\"int\" value=\"3\"/>"
                                  "<Variable name=\"showNext\" type=\"bool\" value=\"true\"/>"
                                  "<Variable name=\"Current Tank\" type=\"string\" value=\"1\"/>" +
                                  player + "</Player><ActivePlayer name=\"P\"/></Storage>";
        WriteFuzzInput(storage, reinterpret_cast<const uint8_t*>(store.data()), store.size());
        PermanentStorage::Load();
        {
            ObjectSmartPointer<ShowTipsControl> tips(
                new ShowTipsControl(ObjectWeakPointer<Control>(), document->GetRoot()));
            for (int frame = 0; frame < 3; ++frame) tips->Update(0.25f);
        }
    }
    PermanentStorage::Save();
    return 0;
}
