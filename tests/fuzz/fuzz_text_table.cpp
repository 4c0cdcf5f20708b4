#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Any bytes as a text table: loading reports what is wrong and keeps whatever rows it could read;
// every string it kept can be asked for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const std::string table = FuzzFolder() + "table.xml";
    WriteFuzzInput(table, data, size);
    resourceManager.LoadTexts(table);
    for (const auto& entry : resourceManager._strings) {
        if (resourceManager.GetString(entry.first) != entry.second) std::abort();
    }
    resourceManager.Destroy();
    return 0;
}
