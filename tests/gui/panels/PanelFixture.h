#pragma once
// The panels' and dialogs' shared fixture: a page of children, positions, the probes' journal and
// the pictures drawn in a frame, by name.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"

#include <algorithm>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class PanelFixture : public GuiTest {
public:
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }
    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    // A SafeControl probe of the size at the position.
    static std::string Safe(const std::string& name, int x, int y, int width, int height) {
        return "<ProbeSafe name=\"" + name + "\">" + At(x, y) + "<size width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) + "\"/></ProbeSafe>";
    }
    // A plain picture of a texture of the fixture's.
    static std::string Picture(const std::string& id, int x, int y) {
        return "<StaticTextureControl>" + At(x, y) + "<texture textureId=\"" + id + "\"/></StaticTextureControl>";
    }

protected:
    Lines Journal() {
        Lines taken;
        taken.swap(ProbeControl::journal);
        return taken;
    }
    // The journal without the probes' "hover lost" notes.
    Lines Presses() {
        Lines journal = Journal();
        auto isHoverLost = [](const std::string& line) { return line.find("hover lost") != std::string::npos; };
        journal.erase(std::remove_if(journal.begin(), journal.end(), isHoverLost), journal.end());
        return journal;
    }
    // The draws of the named texture in the last frame.
    std::vector<DrawnQuad> QuadsOf(const std::string& name) {
        std::vector<DrawnQuad> quads;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == name) quads.push_back(quad);
        return quads;
    }
    // The one draw of the named texture in a new frame; a failure when it is not drawn once.
    DrawnQuad DrawnOnce(const std::string& name) {
        Draw();
        const std::vector<DrawnQuad> quads = QuadsOf(name);
        EXPECT_EQ(quads.size(), 1u) << name;
        return quads.empty() ? DrawnQuad() : quads.front();
    }
    // The untextured draws of the last frame.
    std::vector<DrawnQuad> Fills() {
        std::vector<DrawnQuad> fills;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture == 0) fills.push_back(quad);
        return fills;
    }
    // The control registered under the receiver name, as T.
    template <class T>
    T* Find(const std::string& receiverName) {
        return dynamic_cast<T*>(MessageServer::GetReceiver(receiverName).operator->());
    }
};
