#include "FuzzSupport.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/model/XmlElement.h"

#include <cstdint>
#include <string>

// Any bytes as the gameplay constants file (constants.xml) through the definition that loads
// it: the constants read are asked for by name and type (each of a name the game reads, whatever
// type the file gave it), and nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    static const std::string file = FuzzFolder() + "constants.xml";
    WriteFuzzInput(file, data, size);
    ObjectSmartPointer<XmlElement> element(new XmlElement("GameplayConst"));
    element->SetAttribute("filename", file);
    GameplayConst constants{ObjectWeakPointer<XmlElement>(element)};
    PermanentVariableSet& set = GameplayConst::GetConstants();
    for (const char* name : {"MaxHints", "StartHints", "TimeToLevelDiver0", "LevelTimeSubmersion", "a"}) {
        if (!set.IsNameDefined(name)) continue;
        switch (set.GetTypeOf(name)) {
            case PermanentValue::INT_TYPE:
                GameplayConst::GetInt(name);
                break;
            case PermanentValue::FLOAT_TYPE:
                GameplayConst::GetFloat(name);
                break;
            case PermanentValue::BOOL_TYPE:
                GameplayConst::GetBool(name);
                break;
            default:
                break;
        }
    }
    set.Clear();
    return 0;
}
