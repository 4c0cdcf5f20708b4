// A purchase reaches Storage.xml when it is made, not at a clean exit: a crash, a power cut or a
// kill right after the click keeps what the player paid for.
#include "progression/shop/ShopPanelFixture.h"

#include "core/storage/StoreCommitReceiver.h"

#include <fstream>
#include <iterator>

namespace {

namespace PS = PermanentStorage;

std::string StoredText() {
    std::ifstream in(PS::GetStorageFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Stores(const std::string& text, const std::string& name, const std::string& type, const std::string& value) {
    return text.find("name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"") != std::string::npos;
}

class ShopCommitTest : public ShopPanelFixture {};

TEST_F(ShopCommitTest, APurchaseIsOnDiskAsSoonAsTheClickIsHandled) {
    ObjectSmartPointer<StoreCommitReceiver> commits(new StoreCommitReceiver());
    WriteContent({}, {}, {{"1 Light", 1000}});
    PS::SetLocalInt("Money", 1500);
    LoadShop();
    OpenTab(2);
    EXPECT_FALSE(Stores(StoredText(), "Money", "int", "500"));
    Click(SlotCentreX(0), SlotY());
    ASSERT_EQ(Money(), 500);
    const std::string stored = StoredText();
    EXPECT_TRUE(Stores(stored, "Money", "int", "500")) << stored;
    EXPECT_TRUE(Stores(stored, "1 Light", "int", "1")) << stored;
    EXPECT_EQ(commits->GetCommitCount(), 1);
}

}  // namespace
