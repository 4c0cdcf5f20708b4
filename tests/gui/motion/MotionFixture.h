#pragma once
// The motion family's shared fixture: pictures of known sizes (an opaque block and a square
// with a transparent hole), the sample a raised picture plays, a path template, and helpers to
// build pages and read what was drawn.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class MotionFixture : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }
    // A picture of the fixture at (x, y) in its parent.
    static std::string Picture(const std::string& texture, int x, int y) {
        return "<StaticTextureControl>" + At(x, y) + "<texture textureId=\"" + texture + "\"/></StaticTextureControl>";
    }
    // A ProbeSafe of the size at (x, y).
    static std::string Safe(const std::string& name, int x, int y, int width, int height) {
        return "<ProbeSafe name=\"" + name + "\">" + At(x, y) + "<size width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) + "\"/></ProbeSafe>";
    }
    // A screen-file template "name" of path keys, from "time,value" pairs.
    static std::string PathTemplate(const std::string& name, const std::vector<std::pair<float, float>>& keys);

protected:
    // Loads the screen after an empty one, so the receivers of the old screen are gone before
    // the new one registers the same names.
    void LoadFresh(const std::string& xml) {
        LoadScreen(Page(""));
        LoadScreen(xml);
    }
    // The receiver of the name as the class, or null.
    template <class T>
    T* Find(const std::string& receiver) {
        return dynamic_cast<T*>(MessageServer::GetReceiver(receiver).operator->());
    }
    // The pictures of one drawn frame, in order: "name left,bottom alpha".
    Lines Drawn();
    // The draws of one frame that had a texture.
    std::vector<DrawnQuad> Pictures();
    // Takes the probes' journal.
    Lines Journal();
};
