#pragma once
// The shop panel on a screen of its own, at (100, 50): the tabs, arrows, slider and buttons, the
// item strip at (40, 20) of the panel with slots 60 wide (a step of 63), over a content file the
// test writes with the items it wants; probes for every receiver the panel talks to, the texts
// and templates of its dialogs and popup, and fonts of blocks.
#include "aquarium/scene/ShopListener.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/templates/TemplateLib.h"
#include "progression/shop/ButtonList.h"
#include "progression/shop/ShopControl.h"
#include "progression/shop/ShopFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ShopPanelFixture : public ShopFixture {
protected:
    using Lines = std::vector<std::string>;
    struct Item {
        std::string id;
        int cost;
    };

    static constexpr int PANEL_X = 100;
    static constexpr int PANEL_Y = 50;
    static constexpr int STEP = 63;

    void SetUp() override {
        ShopFixture::SetUp();
        AddOpaqueTextures({{"shop_back", 500, 150}, {"shop_slot", 60, 80}, {"shop_small", 16, 16}, {"shop_lit", 16, 16},
            {"shop_tabs", 30, 90}, {"tr_line_center", 4, 10}, {"tr_line_side", 2, 10}});
        AddMissingFonts({"russian", "name_of_items", "tutorial", "price_gold", "price_gold_red"});
        AddSamples({"not_allow", "fish_buy", "fish_sell", "beauty_buy", "beauty_sell", "beauty_take", "over_shop_icon",
            "tab_change"});
        for (const char* name : {"Money effect", "NotEnouthMoney", "Shop modal dialog", "CupRenderElement",
                 "FishIndicator", "BeautyIndicator", "ComfortIndicator", "Sell target", "Sell mover", "Shop mover",
                 "PersDialog", "Over shop screen"})
            probes[name] = &Receiver(name);
        if (hasDescription) probes["Description"] = &Receiver("Description");
        Texts({{"MoneyPrefix", ""}, {"MoneySuffix", " $"}, {"SellFishDialog", "Sell it?\nReally?"},
            {"SellItemDialog", "Sell this?\nSure?"}, {"Price", "Price"}, {"Upgraded", "Upgraded"}});
        AddTemplate(
            "ShopItemDescription", "<FixedChildrenListControl><position x='0' y='0'/></FixedChildrenListControl>");
        AddTemplate("FishSellDialogTemplate",
            "<FixedChildrenListControl><position x='0' y='0'/><children><StaticTextControl/>"
            "<CrabControl><animationPos x='0' y='0'/></CrabControl></children></FixedChildrenListControl>");
        PermanentStorage::SetLocalInt("Money", 1000);
        PermanentStorage::SetLocalBool("inTutorial", false);
        PermanentStorage::SetLocalBool("inItemBuy", false);
        // The tank scene keeps the shop's state as its own.
        if (scene == nullptr) return;
        const auto counting = scene->onMessage;
        scene->onMessage = [this, counting](const std::string& message) {
            counting(message);
            if (message == "shop get from ShopState")
                keptState[PermanentStorage::GetActivePlayerName()] = ObjectSmartPointer<XmlElement>(
                    new XmlElement(PermanentStorage::GetLocalXml("ShopState").operator->()));
            if (message == "shop set in ShopState" && keptState.count(PermanentStorage::GetActivePlayerName()))
                PermanentStorage::SetLocalXml(
                    "ShopState", ObjectSmartPointer<XmlElement>(
                                     new XmlElement(keptState[PermanentStorage::GetActivePlayerName()].operator->())));
        };
    }
    void TearDown() override {
        for (const std::string& name : _panelTemplates) TemplateLib::RemoveTemplate(name);
        ShopFixture::TearDown();
    }

    // Fish and decorations get a template with an icon (and, for fish, their side view and
    // whether they swim as a school); comfort items name their icon.
    void WriteContent(const std::vector<Item>& fish, const std::vector<Item>& decorations,
        const std::vector<Item>& comfort, int first = 1000, int second = 2000) {
        const std::string thresholds = "<starsPrice _1='100' _2='300'/><utility first='" + std::to_string(first) +
                                       "' second='" + std::to_string(second) + "'/>";
        std::string xml = "<Shop><Fish>" + thresholds;
        for (const Item& item : fish) {
            AddItemTemplate(item.id, "<fishInfo school='" + std::string(item.id == "shoal" ? "1.0" : "0.0") +
                                         "'/><animations side='" + item.id + "_side'/>");
            xml += "<fish id='" + item.id + "' cost='" + std::to_string(item.cost) + "'/>";
        }
        xml += "</Fish><Beauty>" + thresholds;
        for (const Item& item : decorations) {
            AddItemTemplate(item.id, "");
            xml += "<item id='" + item.id + "' cost='" + std::to_string(item.cost) + "'/>";
        }
        xml += "</Beauty><Comfort>" + thresholds;
        for (const Item& item : comfort)
            xml += "<comfort id='" + item.id + "' cost='" + std::to_string(item.cost) + "' icon='shop_small'/>";
        dir.Write("shop_1.xml", xml + "</Comfort></Shop>");
        AddNames(fish);
        AddNames(decorations);
        AddNames(comfort);
    }

    // Rows of the text table (a line feed in a value makes a text of lines).
    void Texts(const std::map<std::string, std::string>& texts) {
        std::string rows;
        for (const auto& entry : texts)
            rows += "<Row><Cell><Data>" + entry.first + "</Data></Cell><Cell><Data></Data></Cell><Cell><Data>" +
                    entry.second + "</Data></Cell></Row>";
        static int files = 0;
        const std::string table = dir.Write("texts" + std::to_string(++files) + ".xml",
            "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
            "<Cell><Data>English</Data></Cell></Row>" +
                rows + "</Table></Worksheet></Workbook>");
        resourceManager.LoadTexts(table);
    }

    static std::vector<Item> Numbered(const std::string& prefix, int count, int cost) {
        std::vector<Item> items;
        for (int i = 1; i <= count; ++i) items.push_back({prefix + std::to_string(i), cost});
        return items;
    }

    // A frame too short to matter (the screen takes no frame of 0).
    static constexpr float TICK = 1.0f / 64.0f;

    // The screen with the panel; the open tab comes from the stored state (1 when none). A panel
    // already shown goes first: two would hold one receiver name.
    ShopControl& LoadShop(const std::string& contentFile = "") {
        if (Screen() != nullptr) LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen(ShopXml(contentFile));
        Update(TICK);
        return Shop();
    }
    // The content file pattern is the test's content unless one is given.
    std::string ShopXml(const std::string& contentFile = "") {
        return "<ControlContainer><ShopControl background='shop_back'>"
               "<position x='" +
               std::to_string(PANEL_X) + "' y='" + std::to_string(PANEL_Y) +
               "'/><messageReceiver name='New Shop'/>"
               "<panel id='shop_slot' x='0' y='0'/><shadow id='shop_small' x='0' y='0'/>"
               "<ButtonSet pressed00='shop_tabs' pressed01='shop_tabs' pressed02='shop_tabs' "
               "pressed10='shop_tabs' pressed11='shop_tabs' pressed12='shop_tabs' pressed20='shop_tabs' "
               "pressed21='shop_tabs' pressed22='shop_tabs' x='0' y='20' width='30' height='30'/>"
               "<MyTanks x='420' y='20' slideX='10' slideY='0' normal='shop_small' active='shop_small' "
               "receiver='lua:MainScreenAndShopFunc' onPressedMsg='MyTanks'/>"
               "<LeftArrow x='10' y='115' normal='shop_small' active='shop_lit' pressed='shop_small' "
               "receiver='New Shop' onDownMsg='left' onPressedMsg='stop'/>"
               "<RightArrow x='380' y='115' normal='shop_small' active='shop_lit' pressed='shop_small' "
               "receiver='New Shop' onDownMsg='right' onPressedMsg='stop'/>"
               "<DiveNow x='420' y='80' normal='shop_small' active='shop_small' pressed='shop_small' "
               "receiver='lua:MainScreenAndShopFunc' onPressedMsg='DiveNow'/>"
               "<SlideBar normal='shop_small' active='shop_small' x='40' y='135' length='320' height='10'/>"
               "<Content x='40' y='20' width='320' height='90' icon_background='shop_slot' "
               "fish_icon_background='shop_slot' bought='shop_small' file='" +
               (contentFile.empty() ? dir.File("shop_*.xml") : contentFile) +
               "'>"
               "<MinusButton x='2' y='2' normal='shop_small' active='shop_small' pressed='shop_small' "
               "receiver='New Shop' onPressedMsg='minus'/>"
               "<PlusButton x='42' y='2' normal='shop_small' active='shop_small' pressed='shop_small' "
               "receiver='New Shop' onPressedMsg='plus'/>"
               "<textures circle='shop_small' circleX='0' circleY='0' jennifer='shop_small' jenniferX='20' "
               "jenniferY='0'/>"
               "</Content></ShopControl></ControlContainer>";
    }
    ShopControl& Shop() { return *dynamic_cast<ShopControl*>(Screen()->GetRootControl().operator->()); }
    ButtonList& Strip() { return Shop().GetStrip(); }

    // The screen point in the middle of slot i (at rest, not scrolled), and one on its corner.
    static int SlotCentreX(int i) { return PANEL_X + 40 + 4 + STEP * i + 30; }
    static int SlotY() { return PANEL_Y + 20 + 50; }
    void HoverSlot(int i) {
        MoveTo(SlotCentreX(i), SlotY());
        Update(TICK);
    }
    void Send(const std::string& message) { Shop().AcceptMessage(message); }
    // What the tank tells the shop on the screen, through the listener the layer installed: the
    // decoration handed over is put down; a decoration of the tank is let go over the basket.
    static void TankPlaced() { ShopListener::Get()->OnItemPlaced(); }
    static void TankOffersForSale(const std::string& icon, const std::string& id) {
        ShopListener::Get()->OnItemDroppedForSale(icon, id);
    }
    void OpenTab(int tab) {
        Send("set tab " + std::to_string(tab));
        Update(TICK);
    }
    // Leaves the panel upward, over nothing.
    void LeavePanel() {
        MoveTo(SlotCentreX(0), 400);
        Update(TICK);
    }

    Lines& Got(const std::string& name) { return probes.at(name)->received; }
    int Money() { return PermanentStorage::GetLocalInt("Money"); }

    void AddTemplate(const std::string& name, const std::string& xml) {
        if (TemplateLib::HasTemplate(name)) return;
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        TemplateLib::AddTemplate(
            name, ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot().operator->())));
        _panelTemplates.push_back(name);
    }
    void AddItemTemplate(const std::string& id, const std::string& more) {
        AddTemplate(id + "ControlTemplate", "<t><icon textureId='shop_small'/>" + more + "</t>");
    }
    // Every item's name in the popup.
    void AddNames(const std::vector<Item>& items) {
        std::map<std::string, std::string> names;
        for (const Item& item : items)
            if (_named.insert(item.id).second) names[item.id + "Name"] = item.id;
        if (!names.empty()) Texts(names);
    }

    std::map<std::string, ProbeReceiver*> probes;
    std::map<std::string, ObjectSmartPointer<XmlElement>> keptState;
    // Whether the screen already holds a description popup ("Description"), as it does from the
    // first popup on; a fixture that wants the screen as it opens clears it before SetUp.
    bool hasDescription = true;

private:
    std::vector<std::string> _panelTemplates;
    std::set<std::string> _named;
};
