/*
 * Sets up a shop test on tank 1. It registers six opaque 4 x 4 icon textures and an
 * "<id>ControlTemplate" for each of guppy, school, shell and rock, and removes those templates
 * again in TearDown. Unless hasScene was cleared before SetUp, it builds a StubTank as the scene
 * and hooks its onMessage. After that hook, each "recount <name>" message rewrites the stored list
 * <name> from fishInTank and renameTo. WriteShop then writes the content file that ShopPattern
 * matches.
 */
#pragma once
// A tank's shop content written by the test, with the item templates and icons it names, and a
// tank scene that counts fish as the test tells it.
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/templates/TemplateLib.h"
#include "progression/shop/StubTank.h"
#include "progression/support/ProgressionGuiTest.h"

#include <map>
#include <string>

class ShopFixture : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        // Tank "1" is the tank whose content WriteShop writes as shop_1.xml.
        PermanentStorage::SetLocalString("Current Tank", "1");
        AddOpaqueTextures({{"icon_guppy", 4, 4}, {"icon_school", 4, 4}, {"icon_shell", 4, 4}, {"icon_rock", 4, 4},
            {"icon_light", 4, 4}, {"icon_pump", 4, 4}});
        for (const auto& item : {std::make_pair("guppy", "icon_guppy"), std::make_pair("school", "icon_school"),
                 std::make_pair("shell", "icon_shell"), std::make_pair("rock", "icon_rock")}) {
            // For the guppy pair this builds "<t><icon textureId='icon_guppy'/></t>".
            const std::string xml = std::string("<t><icon textureId='") + item.second + "'/></t>";
            ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
            const std::string name = std::string(item.first) + "ControlTemplate";
            TemplateLib::AddTemplate(
                name, ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot().operator->())));
            // Only names recorded here are removed in TearDown, so templates added elsewhere are
            // left alone.
            _templates.push_back(name);
        }
        // The tank scene writes each fish's count, or renames a child when the test asks.
        if (!hasScene) return;
        _tank = ObjectSmartPointer<StubTank>(new StubTank());
        // A raw pointer into the tank that _tank owns; it is only valid while _tank holds it.
        scene = _tank.operator->();
        scene->onMessage = [this](const std::string& message) {
            const std::string prefix = "recount ";
            // Any message that does not begin with "recount " is ignored; the rest of the text
            // after the prefix is the stored name.
            if (message.compare(0, prefix.size(), prefix) != 0) return;
            const std::string name = message.substr(prefix.size());
            ObjectWeakPointer<XmlElement> list = PermanentStorage::GetLocalXml(name);
            ObjectSmartPointer<XmlElement> counted(new XmlElement("Fishes"));
            // Walks the stored list's children in order, so the rewritten list keeps one entry per
            // stored fish, in the same order.
            for (ObjectWeakPointer<XmlElement> child = list->GetFirstChildElement(); child != NULL;
                 child = child->GetNextElement()) {
                const std::string fish = child->GetName();
                // renameTo is checked with count first, so a fish without a rename keeps its
                // stored name and no empty rename is inserted.
                ObjectSmartPointer<XmlElement> entry(new XmlElement(renameTo.count(fish) ? renameTo[fish] : fish));
                // operator[] gives 0 for a fish the test never put in fishInTank, so that fish is
                // written with amount 0.
                entry->SetIntAttribute("amount", fishInTank[fish]);
                counted->AddChild(ObjectSmartPointer<XmlNode>(entry));
            }
            // The counted list replaces the stored one under the same name.
            PermanentStorage::SetLocalXml(name, counted);
        };
    }
    void TearDown() override {
        for (const std::string& name : _templates) TemplateLib::RemoveTemplate(name);
        // The raw pointer is cleared before _tank lets the tank go, so it never points at a
        // released object.
        scene = nullptr;
        _tank = ObjectSmartPointer<StubTank>();
        ProgressionGuiTest::TearDown();
    }

    // The content of tank 1 with the thresholds given (fish, decorations and comfort alike).
    std::string WriteShop(int first = 1000, int second = 2000) {
        // The same thresholds are used for fish, decorations and comfort, so each category sees
        // the same star prices and utility bounds.
        const std::string thresholds = "<starsPrice _1='100' _2='300'/><utility first='" + std::to_string(first) +
                                       "' second='" + std::to_string(second) + "'/>";
        return dir.Write("shop_1.xml", "<Shop><Fish>" + thresholds +
                                           "<fish id='guppy' cost='250'/><fish id='school' cost='600'/></Fish>"
                                           "<Beauty>" +
                                           thresholds +
                                           "<item id='shell' cost='50'/><item id='rock' cost='300'/></Beauty>"
                                           "<Comfort>" +
                                           thresholds +
                                           "<comfort id='1 Light' cost='250' icon='icon_light'/>"
                                           "<comfort id='1 Pump' cost='10000' icon='icon_pump'/></Comfort>"
                                           "</Shop>");
    }
    // The wildcard matches the shop_1.xml that WriteShop writes.
    std::string ShopPattern() const { return dir.File("shop_*.xml"); }

    // The tank scene (none when a fixture clears hasScene before SetUp: a screen without a
    // tank), and the fish it counts.
    bool hasScene = true;
    StubTank* scene = nullptr;
    std::map<std::string, int> fishInTank;
    // Maps a stored fish name to the name the recount writes back in its place.
    std::map<std::string, std::string> renameTo;

private:
    std::vector<std::string> _templates;
    // Owns the tank that scene points to; it is empty when hasScene was false.
    ObjectSmartPointer<StubTank> _tank;
};
