#pragma once
// Movies written by the tests: a movie file is made of object elements whose tracks default to
// "standing still at the origin, untinted", with the tracks and triggers a test names, and is
// played by a MoviePlayerControl built outside any screen.
#include "animation/movies/MovieFixture.h"

#include "animation/movies/lua/MovieLuaState.h"
#include "animation/movies/player/MoviePlayerControl.h"
#include "core/xml/model/XmlDocument.h"
#include "gui/support/WorkingFolder.h"

#include <map>
#include <memory>
#include <string>

class MoviePlayerFixture : public MovieFixture {
protected:
    void TearDown() override {
        control = ObjectSmartPointer<MoviePlayerControl>();
        _gameFolder.reset();
        MovieFixture::TearDown();
    }

    // <name><key t=.. value=.. linear=.. const=../>...</name>; keys "t:value" are smooth,
    // "t:value:l" linear, "t:value:c" const.
    static std::string Track(const std::string& name, const std::string& keys) {
        std::string xml = "<" + name + ">";
        size_t start = 0;
        while (start < keys.size()) {
            size_t end = keys.find(' ', start);
            if (end == std::string::npos) end = keys.size();
            const std::string key = keys.substr(start, end - start);
            start = end + 1;
            if (key.empty()) continue;
            const size_t colon = key.find(':');
            const size_t second = key.find(':', colon + 1);
            const std::string kind = second == std::string::npos ? "" : key.substr(second + 1);
            xml += "<key t='" + key.substr(0, colon) + "' value='" + key.substr(colon + 1, second - colon - 1) +
                   "' linear='" + (kind == "l" ? "true" : "false") + "' const='" + (kind == "c" ? "true" : "false") +
                   "'/>";
        }
        return xml + "</" + name + ">";
    }

    // An object element: the kind's name, its attributes, tracks by name (the rest default) and
    // the triggers' inner XML ("" for none; nullptr leaves "triggers" out).
    static std::string Object(const std::string& kind, const std::string& attributes,
        std::map<std::string, std::string> tracks = {}, const char* triggers = "") {
        const std::map<std::string, std::string> defaults = {{"x", "0:0"}, {"y", "0:0"}, {"centerX", "0:0"},
            {"centerY", "0:0"}, {"xZoom", "0:1"}, {"yZoom", "0:1"}, {"alpha", "0:1"}, {"red", "0:1"}, {"green", "0:1"},
            {"blue", "0:1"}, {"angle", "0:0"}};
        if (kind == "animation" && !tracks.count("fps")) tracks["fps"] = "0:10";
        if (kind == "effect") {
            if (!tracks.count("emitterPosX")) tracks["emitterPosX"] = "0:0";
            if (!tracks.count("emitterPosY")) tracks["emitterPosY"] = "0:0";
        }
        std::string xml = "<" + kind + " " + attributes + ">";
        for (const auto& track : defaults)
            if (!tracks.count(track.first)) xml += Track(track.first, track.second);
        for (const auto& track : tracks)
            if (track.second != "-") xml += Track(track.first, track.second);  // "-": left out
        if (triggers != nullptr) xml += std::string("<triggers>") + triggers + "</triggers>";
        return xml + "</" + kind + ">";
    }

    static std::string Trigger(int frame, const std::string& command) {
        return "<trigger t='" + std::to_string(frame) + "' command='" + command + "'/>";
    }

    // A movie file in the test's folder; its path.
    std::string MovieFile(const std::string& objects, const std::string& resources = "",
        const std::string& attributes = "duration='2' x='0' y='0' width='800' height='600' frameCount='11'") {
        return dir.Write("movie" + std::to_string(++_files) + ".xml", "<movie " + attributes + "><Resources>" +
                                                                          resources + "</Resources><objects>" +
                                                                          objects + "</objects></movie>");
    }

    // A script in the test's folder, which is the game's folder (the working folder) from then on:
    // a movie names its script inside the game's folder. The name to write in the movie.
    std::string ScriptFile(const std::string& name, const std::string& text) {
        dir.Write(name, text);
        if (!_gameFolder) _gameFolder = std::make_unique<WorkingFolder>(dir.Path());
        return name;
    }

    // A file of the test's folder by the name a screen gives it: the folder is the game's folder
    // (the working folder) from then on, as a screen names its movies inside the game's folder.
    std::string InGameFolder(const std::string& path) {
        if (!_gameFolder) _gameFolder = std::make_unique<WorkingFolder>(dir.Path());
        return path.substr(dir.Path().size() + 1);
    }

    // A control without "clip" (stopped, not repeating, not transparent) unless one is given.
    MoviePlayerControl& Control(const std::string& clip = "") {
        _controlElement = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(dir.Write(
            "control" + std::to_string(++_files) + ".xml", "<MoviePlayerControl>" + clip + "</MoviePlayerControl>")));
        control = ObjectSmartPointer<MoviePlayerControl>(
            new MoviePlayerControl(ObjectWeakPointer<::Control>(), _controlElement->GetRoot()));
        return *control.GetIfAlive();
    }
    // A new control playing the movie.
    MoviePlayerControl& Play(const std::string& objects, const std::string& resources = "",
        const std::string& attributes = "duration='2' x='0' y='0' width='800' height='600' frameCount='11'") {
        MoviePlayerControl& player = Control();
        player.LoadMovieFile(MovieFile(objects, resources, attributes));
        return player;
    }

    // The objects in file order.
    std::vector<MoviePlayerObject*> Objects() const {
        std::vector<MoviePlayerObject*> objects;
        for (const auto& object : control->GetObjects()) objects.insert(objects.begin(), object.GetIfAlive());
        return objects;
    }
    MoviePlayerObject& Only() const {
        const std::vector<MoviePlayerObject*> objects = Objects();
        EXPECT_EQ(objects.size(), 1u);
        return *objects.at(0);
    }

    // A picture resource "pic" of the size, one colour.
    std::string PictureResource(int width, int height, const std::string& id = "pic", uint32_t argb = 0xFFFFFFFFu) {
        return "<texture id='" + id + "' path='" +
               Picture(id + ".png", width, height, [argb](int, int) { return argb; }) + "'/>";
    }
    // An "Animation" resource of frames 8 x 8 cut from a strip, each frame a colour whose blue is
    // its number (so the device picture says which frame shows).
    std::string AnimationResource(const std::string& id, int frames) {
        const std::string path =
            Picture(id + ".png", 8 * frames, 8, [](int x, int) { return 0xFF000000u | uint32_t(x / 8); });
        return "<Animation id='" + id + "' path='" + path + "' width='8' height='8' count='" + std::to_string(frames) +
               "' first='0' last='" + std::to_string(frames - 1) + "'/>";
    }

    // One drawn frame of the control; its quads. Every stack of the device is left as it was.
    std::vector<DrawnQuad> DrawControl() {
        BeginDrawing();
        const RenderDevice::StackDepths before = Render::device.GetStackDepths();
        control->Draw();
        const RenderDevice::StackDepths after = Render::device.GetStackDepths();
        EXPECT_EQ(before.color, after.color);
        EXPECT_EQ(before.alpha, after.alpha);
        EXPECT_EQ(before.worldMatrix, after.worldMatrix);
        EXPECT_EQ(before.clip, after.clip);
        std::vector<DrawnQuad> quads = ReadDrawnQuads(*drawing.gpu);
        EndDrawing();
        return quads;
    }

    ObjectSmartPointer<MoviePlayerControl> control;

private:
    std::unique_ptr<WorkingFolder> _gameFolder;
    ObjectSmartPointer<XmlDocumentRead> _controlElement;
    int _files = 0;
};
