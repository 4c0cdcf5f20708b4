// What the shop panel draws: the item strip's slots with their icons centred, the fish's owned
// counts, the comfort items' badges, the lifted slot under the pointer, the decoration dragged out
// of the strip at the pointer, and the description's overlay; icons read by reference count too.
#include "progression/shop/ShopPanelFixture.h"

#include "gui/support/TestPictures.h"

#include <algorithm>
#include <cmath>

namespace {

namespace PS = PermanentStorage;

class ShopDrawTest : public ShopPanelFixture {
protected:
    // Icons whose sizes tell them apart: fish 10 + i wide, decorations 20 + i, comfort 30 + i,
    // all 12 high; uploaded while someone uses them when refcounted.
    void SetUp() override {
        ShopPanelFixture::SetUp();
        AddSamples({"shop_open"});
    }
    void Icon(const std::string& name, int width, bool refcounted) {
        const std::string path = dir.File("textures/" + name + ".png");
        dir.Write("textures/" + name + ".png", "");
        testpictures::WritePng(path, width, 12, [](int, int) { return 0xFFFFFFFFu; });
        const std::string upload = refcounted ? "refcount\" storage=\"disk-onquery" : "always\" storage=\"disk-preload";
        resourceManager.LoadResourceFile(
            dir.Write("icons_" + name + ".xml", "<Resources><Textures upload=\"" + upload + "\"><texture id=\"" + name +
                                                    "\" path=\"" + path + "\"/></Textures></Resources>"));
    }
    // Six fish, two decorations and two comfort items, each with an icon of its own.
    void WriteItems(bool refcounted) {
        std::string xml = "<Shop><Fish><starsPrice _1='100' _2='300'/><utility first='1000' second='2000'/>";
        for (int i = 1; i <= 6; ++i) {
            const std::string id = "f" + std::to_string(i);
            Icon("icon_" + id, 10 + i, refcounted);
            AddTemplate(id + "ControlTemplate",
                "<t><icon textureId='icon_" + id + "'/><fishInfo school='0.0'/><animations side='side'/></t>");
            xml += "<fish id='" + id + "' cost='100'/>";
        }
        xml += "</Fish><Beauty><starsPrice _1='100' _2='300'/><utility first='1000' second='2000'/>";
        for (int i = 1; i <= 2; ++i) {
            const std::string id = "d" + std::to_string(i);
            Icon("icon_" + id, 20 + i, refcounted);
            AddTemplate(id + "ControlTemplate", "<t><icon textureId='icon_" + id + "'/></t>");
            xml += "<item id='" + id + "' cost='100'/>";
        }
        xml += "</Beauty><Comfort><starsPrice _1='100' _2='300'/><utility first='1000' second='2000'/>";
        for (int i = 1; i <= 2; ++i) {
            const std::string id = "1 c" + std::to_string(i);
            Icon("icon_c" + std::to_string(i), 30 + i, refcounted);
            xml += "<comfort id='" + id + "' cost='100' icon='icon_c" + std::to_string(i) + "'/>";
        }
        dir.Write("shop_1.xml", xml + "</Comfort></Shop>");
        AddNames({{"f1", 0}, {"f2", 0}, {"f3", 0}, {"f4", 0}, {"f5", 0}, {"f6", 0}, {"d1", 0}, {"d2", 0}, {"1 c1", 0},
            {"1 c2", 0}});
    }
    // The draws of one frame whose size is w x h.
    std::vector<DrawnQuad> Sized(int w, int h) {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.right - quad.left == float(w) && quad.top - quad.bottom == float(h)) found.push_back(quad);
        return found;
    }
    // The quads of the last frame drawn at (left, bottom) with that size; w 0: any size.
    std::vector<DrawnQuad> At(float left, float bottom, int w = 0, int h = 0) const {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.left == left && quad.bottom == bottom &&
                (w == 0 || (quad.right - quad.left == float(w) && quad.top - quad.bottom == float(h))))
                found.push_back(quad);
        return found;
    }
    std::string Listing() const {
        std::string text;
        for (const DrawnQuad& quad : DrawnQuads()) text += quad.Describe() + " " + TextureName(quad.texture) + "\n";
        return text;
    }
    // The screen x of slot k at rest: the panel's 100, the strip's 40, the first slot's 4.
    static float SlotLeft(int k) { return float(PANEL_X + 40 + 4 + STEP * k); }
    static constexpr float SLOT_BOTTOM = PANEL_Y + 20;
};

// Each slot: its background, its item's icon centred on it (the slot is 60 x 80), the fish's
// owned count centred 7 above the slot's foot; all clipped to the strip. The sixth slot begins
// inside the strip's 320 and is cut at its edge.
TEST_F(ShopDrawTest, EachSlotShowsItsIconCentredAndTheFishsCount) {
    WriteItems(false);
    fishInTank = {{"f2", 12}};
    LoadShop();
    OpenTab(0);
    Draw();
    std::vector<float> countWidths;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k) + "\n" + Listing());
        const int w = 11 + k;
        ASSERT_EQ(At(SlotLeft(k), SLOT_BOTTOM, 60, 80).size(), 1u);
        const std::vector<DrawnQuad> icon = At(SlotLeft(k) + 30 - float(w / 2), SLOT_BOTTOM + 34, w, 12);
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_TRUE(icon[0].isClipped);
        EXPECT_EQ(icon[0].clipLeft, PANEL_X + 40);
        EXPECT_EQ(icon[0].clipRight, PANEL_X + 40 + 320);
        // The count: one line of the block font, centred on the slot.
        float width = 0;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.bottom == SLOT_BOTTOM + 7 && std::fabs((quad.left + quad.right) / 2 - (SlotLeft(k) + 30)) <= 1)
                width = quad.right - quad.left;
        countWidths.push_back(width);
    }
    EXPECT_GT(countWidths[0], 0.0f);
    EXPECT_GT(countWidths[1], countWidths[0]) << "12 against 0";
    EXPECT_EQ(countWidths[2], countWidths[0]);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The slot under the pointer is drawn last: a half-black shadow 1 right and 1 down, the slot
// 2 left and 2 up over it, the icon 4 left and 4 up, the count 4 left and 4 up.
TEST_F(ShopDrawTest, TheHoveredSlotIsLiftedOverItsShadowOnTopOfTheRow) {
    WriteItems(false);
    LoadShop();
    OpenTab(0);
    HoverSlot(2);
    Draw();
    SCOPED_TRACE(Listing());
    const float x = SlotLeft(2);
    EXPECT_TRUE(At(x, SLOT_BOTTOM, 60, 80).empty());
    const std::vector<DrawnQuad> shadow = At(x + 1, SLOT_BOTTOM - 1, 60, 80);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].color, 0x80000000u);
    const std::vector<DrawnQuad> slot = At(x - 2, SLOT_BOTTOM + 2, 60, 80);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(At(x + 30 - 6 - 4, SLOT_BOTTOM + 34 + 4, 13, 12).size(), 1u);
    bool count = false;
    for (const DrawnQuad& quad : DrawnQuads())
        count = count || (quad.bottom == SLOT_BOTTOM + 11 && (quad.left + quad.right) / 2 == x - 4 + 30);
    EXPECT_TRUE(count);
    // Drawn after every other slot of the row.
    const std::vector<DrawnQuad> all = DrawnQuads();
    size_t lifted = 0, lastOther = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].right - all[i].left != 60 || all[i].top - all[i].bottom != 80) continue;
        if (all[i].left == x - 2) lifted = i;
        if (all[i].bottom == SLOT_BOTTOM && all[i].left > float(PANEL_X)) lastOther = i;
    }
    EXPECT_GT(lifted, lastOther);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Comfort equipment owned wears the badge on its slot's corner (5 left and below); a decoration
// pressed on leaves its slot empty and follows the pointer, centred on it.
TEST_F(ShopDrawTest, AnOwnedComfortItemHasItsBadgeAndADraggedDecorationFollowsThePointer) {
    WriteItems(false);
    PS::SetLocalInt("1 c1", 1);
    LoadShop();
    OpenTab(2);
    Draw();
    EXPECT_EQ(At(SlotLeft(0) - 5, SLOT_BOTTOM - 5, 16, 16).size(), 1u) << Listing();
    EXPECT_TRUE(At(SlotLeft(1) - 5, SLOT_BOTTOM - 5, 16, 16).empty()) << Listing();
    EXPECT_EQ(At(SlotLeft(1) + 30 - 16, SLOT_BOTTOM + 34, 32, 12).size(), 1u) << Listing();

    OpenTab(1);
    Press(SlotCentreX(0), SlotY());
    Update(TICK);
    ASSERT_EQ(Strip().GetDragged(), 0);
    MoveTo(300, 160);
    Update(TICK);
    Draw();
    SCOPED_TRACE(Listing());
    EXPECT_TRUE(At(SlotLeft(0) + 30 - 10, SLOT_BOTTOM + 34, 21, 12).empty());
    EXPECT_EQ(At(300 - 10, 160 - 6, 21, 12).size(), 1u);
    EXPECT_EQ(At(SlotLeft(1) + 30 - 11, SLOT_BOTTOM + 34, 22, 12).size(), 1u);
}

// The description's overlay (the circle and the character) is not drawn until the pointer is
// on an item. While the screen holds a popup already (the player goes from item to item), the
// next description shows at once and the overlay fades in over 0.13 s from the frame of the hover.
TEST_F(ShopDrawTest, TheDescriptionsOverlayFadesInOnAnItem) {
    WriteItems(false);
    LoadShop();
    Draw();
    const float characterX = PANEL_X + 20;
    EXPECT_TRUE(At(characterX, PANEL_Y, 16, 16).empty());
    HoverSlot(0);
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i) {
        Update(0.05f);
        Draw();
        const std::vector<DrawnQuad> character = At(characterX, PANEL_Y, 16, 16);
        alphas.push_back(character.empty() ? 0 : character[0].alpha());
    }
    // From the frame after the hover: 0.05 s, 0.1 s, then full.
    EXPECT_NEAR(alphas[0], 255 * 0.05f / 0.13f, 2) << ::testing::PrintToString(alphas);
    EXPECT_NEAR(alphas[1], 255 * 0.1f / 0.13f, 2) << ::testing::PrintToString(alphas);
    EXPECT_EQ(alphas[2], 255) << ::testing::PrintToString(alphas);
    EXPECT_EQ(alphas[3], 255) << ::testing::PrintToString(alphas);
}

// The screen as it opens has no popup yet: the first description waits 0.13 s on one item (a
// move to the next item starts the pause again), and the overlay fades in only after that pause.
class ShopFirstDescriptionTest : public ShopDrawTest {
protected:
    void SetUp() override {
        hasDescription = false;
        ShopDrawTest::SetUp();
        // The popup's template is what makes the receiver.
        probes["Over shop screen"]->onMessage = [this](const std::string& message) {
            if (message == "create top instance" && probes.count("Description") == 0)
                probes["Description"] = &Receiver("Description");
        };
    }
    int Popups() {
        const Lines& popup = Got("Over shop screen");
        return static_cast<int>(std::count(popup.begin(), popup.end(), "create top instance"));
    }
};

TEST_F(ShopFirstDescriptionTest, TheOverlayFadesInOnlyAfterThePauseOnAnItem) {
    WriteItems(false);
    LoadShop();
    const float characterX = PANEL_X + 20;
    constexpr float FRAME = 1.0f / 32.0f;
    MoveTo(SlotCentreX(0), SlotY());
    for (int i = 0; i < 4; ++i) Frame(FRAME);
    MoveTo(SlotCentreX(1), SlotY());
    std::vector<int> alphas;
    for (int i = 0; i < 10; ++i) {
        Frame(FRAME);
        const std::vector<DrawnQuad> character = At(characterX, PANEL_Y, 16, 16);
        alphas.push_back(character.empty() ? 0 : character[0].alpha());
        if (i == 4) {
            EXPECT_EQ(Popups(), 0);
        }
    }
    EXPECT_EQ(Popups(), 1);
    // The pause counts from the frame after the one that found the item: the popup comes in the
    // sixth frame, whose own 1/32 s the fade already counts.
    const std::string all = ::testing::PrintToString(alphas);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(alphas[i], 0) << i << " " << all;
    EXPECT_NEAR(alphas[5], 255 * FRAME / 0.13f, 2) << all;
    EXPECT_NEAR(alphas[6], 255 * 2 * FRAME / 0.13f, 2) << all;
    EXPECT_EQ(alphas[9], 255) << all;
    EXPECT_EQ(ReportLines(), Lines{});
}

// Icons the resources upload only while something uses them: the shop's items are their users,
// so each shows at its size.
TEST_F(ShopDrawTest, IconsUploadedByReferenceCountShowAtTheirSize) {
    WriteItems(true);
    LoadShop();
    OpenTab(0);
    Draw();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(At(SlotLeft(k) + 30 - float((11 + k) / 2), SLOT_BOTTOM + 34, 11 + k, 12).size(), 1u) << k << "\n"
                                                                                                       << Listing();
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace
