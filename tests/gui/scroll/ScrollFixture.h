#pragma once
// The scroll panels' shared fixture: button pictures, a page to put a panel on, the panel "p"
// read back by its question "get Y", and its companions' messages.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class ScrollFixture : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // 20 x 20 faces, each its own colour, for both buttons.
        const char* states[] = {"normal", "active", "pressed", "disabled"};
        for (int i = 0; i < 4; ++i) {
            const uint32_t color = 0xFF000000u | (0x30u << (i * 6));
            for (const char* side : {"min", "max"})
                AddTexture(std::string(side) + "_" + states[i], 20, 20, [color](int, int) { return color; });
        }
        AddTexture("card", 40, 20, [](int, int) { return 0xFF806040u; });
        AddSample("button_active");
        AddSample("button_pressed");
        minEvents = &Receiver("min events");
        maxEvents = &Receiver("max events");
    }

    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }
    // A panel "p" of the kind ("V" or "H") at pos on its axis.
    static std::string Panel(const std::string& kind, int pos, const std::string& checkpoints,
        const std::string& attributes = "speed=\"100\" storageMode=\"object\"", const std::string& children = "") {
        const std::string element = kind + "ScrollPanelControl";
        return "<" + element + " " + attributes + ">" + (kind == "V" ? At(0, pos) : At(pos, 0)) +
               "<messageReceiver name=\"p\"/><checkpoints " + checkpoints + "/><children>" + children +
               "</children></" + element + ">";
    }
    // A scroll button of the side ("Min" or "Max") for the panel "p" at (x, y), whose state messages
    // go to "<side> events".
    static std::string Button(const std::string& side, int x, int y) {
        std::string lower = side == "Min" ? "min" : "max";
        return "<" + side + "ScrollButtonControl>" + At(x, y) + "<messageReceiver name=\"p " + lower +
               " button\"/><textures normalId=\"" + lower + "_normal\" activeId=\"" + lower + "_active\" pressedId=\"" +
               lower + "_pressed\" disabledId=\"" + lower + "_disabled\"/><events receiver=\"" + lower +
               " events\" onActive=\"active\" onPressed=\"pressed\" onNormal=\"normal\" onDisabled=\"disabled\"/></" +
               side + "ScrollButtonControl>";
    }

    // A screen with the same receivers as the current one: the current one goes first (a new screen
    // is built before the old one goes, and two receivers of one name are reported).
    void Reload(const std::string& xml) {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen(xml);
    }

    int Y() { return std::stoi(SendMessageReply("p", "get Y")); }
    // The y the panel stands at after each of the frames.
    std::vector<int> Frames(int count, float dt) {
        std::vector<int> ys;
        for (int i = 0; i < count; ++i) {
            Update(dt);
            ys.push_back(Y());
        }
        return ys;
    }
    void Send(const Lines& messages) {
        for (const std::string& message : messages) SendMessage("p", message);
    }

    // The state messages of the buttons Button() makes.
    ProbeReceiver* minEvents = nullptr;
    ProbeReceiver* maxEvents = nullptr;
};
