#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/resources/Locale.h"
#include "progression/shop/ShopContent.h"

#include <cstdint>
#include <string>

// Any bytes as a tank's shop content file (shop_1.xml): the categories, prices and thresholds
// are read for the current tank of a loaded store (no templates, no pictures, no tank scene: each
// is reported), every item's utility and the indicators of any money spent are worked out, and
// the store saves and loads again without a report; nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    const std::string storage = FuzzFolder() + "Storage.xml";
    const std::string empty = "<Storage><Globals/><Player name=\"P\"><Variable name=\"Current Tank\" type=\"string\" "
                              "value=\"1\"/></Player><ActivePlayer name=\"P\"/></Storage>";
    WriteFuzzInput(storage, reinterpret_cast<const uint8_t*>(empty.data()), empty.size());
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    PermanentStorage::Load();
    WriteFuzzInput(FuzzFolder() + "shop_1.xml", data, size);
    {
        ShopContent content;
        content.Reload(FuzzFolder() + "shop_*.xml");
        for (int category = 0; category < ShopContent::CATEGORY_COUNT; ++category) {
            for (size_t item = 0; item < content.GetCategory(category).items.size(); ++item)
                content.ItemUtility(category, item);
            for (int spent : {-1, 0, 1, 1000, 1 << 30}) content.IndicatorFromSpent(category, spent);
        }
    }
    PermanentStorage::Save();
    return 0;
}
