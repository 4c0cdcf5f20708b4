#pragma once
// The tank choice screen on the GUI harness: pictures, samples, fonts, texts and a flat model
// for its books, cups and cassette, and screens of items written by the tests.
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/TestPictures.h"
#include "progression/choose/ChooseControl.h"
#include "progression/choose/ChooseControlBook.h"
#include "progression/choose/ChooseControlCasset.h"
#include "progression/choose/ChooseControlCup.h"
#include "progression/choose/ChooseControlItem.h"
#include "progression/support/ProgressionGuiTest.h"

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class ChooseTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        AddOpaqueTextures({{"choose_bg", 8, 8}, {"book_icon", 40, 60}, {"choose_tank_lock_background_wave", 8, 8},
            {"cup", 20, 30}, {"cassette_picture", 50, 30}, {"reel", 8, 8}, {"reels_up", 64, 32}});
        testpictures::WritePng(dir.Write("cover.png", ""), 4, 4, [](int, int) { return 0xFFFFFFFFu; });
        AddSamples({"book_fly_in", "book_fly_out", "click_book", "mouse_over_book", "blocked_book", "break_book_lock",
            "cup_fly", "cup_click", "cassete_fly_in", "cassete_fly_out", "over_cassete", "rools"});
        AddMissingFonts({"white18", "boom"});
        resourceManager._strings["starMessage"] = "A star";
        resourceManager._strings["cupMessage"] = "A cup";
        resourceManager._strings["CassetteLabel"] = "Film";
        const std::string model = dir.Write("models/flat.ase", kFlatModel);
        std::string models = "<Resources><Models>";
        for (const char* id : {"book_left", "book_right", "book_page", "CASSETE_VERTEX"})
            models += std::string("<model id='") + id + "' path='" + model + "'/>";
        resourceManager.LoadResourceFile(dir.Write("models.xml", models + "</Models></Resources>"));
        PermanentStorage::SetLocalString("Current Tank", "1");
        chooser = &Receiver("Chooser");
        rays = &Receiver("RaysAlphaChanger");
    }

    // A book of the tank at (x, 300): its icon 40 x 60 from there; a plain path of flyTime
    // seconds to the centre, close up, opening after 1 s; a lock path (unless lockPath is false)
    // that shakes it sideways for 0.9 s.
    std::string Book(const std::string& tank, int x, const std::string& extra = "", bool lockPath = true,
        const std::string& with = "") {
        std::string book = "<bookItem tank='" + tank + "'><exactPosition x='" + std::to_string(x) +
                           "' y='300' depth='2' aquaScale='1' aquaX='0' aquaY='0' zUpTime='0.5'/>"
                           "<icon2D x='0' y='0' z='0.5' textureId='book_icon'/><message value='tank " +
                           tank +
                           "'/>"
                           "<spline" +
                           (with.empty() ? "" : " with='" + with + "'") +
                           " flyTime='2' openStartTime='1' openTime='0.5'>"
                           "<key time='1' x='400' y='300' depth='0.5'/></spline>";
        if (lockPath)
            book += "<spline with='lock' flyTime='0.9' openStartTime='1' openTime='0.5'><key time='0.5' x='" +
                    std::to_string(x + 10) + "' y='300' depth='2'/></spline>";
        return book +
               "<models left='book_left' rigth='book_right' page='book_page'/>"
               "<Textures2D left='" +
               Cover() + "' rigth='" + Cover() + "' page='" + Cover() + "'/>" + extra + "</bookItem>";
    }

    // A cup of the tank at (600, 100) that flies there in 1 s from the screen's centre.
    static std::string Cup(const std::string& tank, const std::string& type, const std::string& extra = "",
        const std::string& times = "<times showTime='0.5' flyTime='1'/>") {
        return "<cupItem tank='" + tank + "' type='" + type + "' soundFly='cup_fly' soundClick='cup_click'>" + times +
               "<texture textureId='cup'/><exactPosition x='600' y='100' z='0.3'>"
               "<key time='0' name='center' z='1' scale='2' alpha='0'/>"
               "<key time='1' x='600' y='100' z='0.3' scale='1'/></exactPosition>" +
               extra + "</cupItem>";
    }

    // before: elements ahead of the screen (templates, say), in a list with it.
    static std::string Screen(const std::string& items, const std::string& before = "") {
        const std::string screen = "<ChooseControl reciver='Chooser'><messageReceiver name='Choose'/>"
                                   "<texture textureId='choose_bg'/><times initial='0.5' reshow='0.2'/>"
                                   "<child><Probe name='tank'/></child><items>" +
                                   items + "</items></ChooseControl>";
        if (before.empty()) return "<ControlContainer>" + screen + "</ControlContainer>";
        return "<ControlContainer><FixedChildrenListControl><children>" + before + screen +
               "</children></FixedChildrenListControl></ControlContainer>";
    }

    // The screen of the items; a screen loaded before goes first (two screens cannot both hold
    // the receiver "Choose").
    ChooseControl* Load(const std::string& items, const std::string& before = "") {
        rootControlContainer = nullptr;
        MessageServer::DeliverPostedMessages();
        LoadScreen(Screen(items, before));
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Choose");
        return receiver != nullptr ? dynamic_cast<ChooseControl*>(receiver.operator->()) : nullptr;
    }

    // The item of the kind that is the n-th of its kind in file order.
    template <class T>
    static T* Nth(ChooseControl* screen, int n) {
        std::vector<T*> found;
        for (const auto& item : screen->GetItems())
            if (T* t = dynamic_cast<T*>(item.get())) found.push_back(t);
        // Drawing re-sorts the list by depth: file order is kept only until the first draw.
        return n < int(found.size()) ? found[size_t(n)] : nullptr;
    }

    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Update(dt);
    }

    std::string Cover() const { return dir.File("cover.png"); }

    // The screen's receiver and the rays behind it.
    ProbeReceiver* chooser = nullptr;
    ProbeReceiver* rays = nullptr;

private:
    static constexpr const char* kFlatModel = "*3DSMAX_ASCIIEXPORT\t200\n"
                                              "*GEOMOBJECT {\n"
                                              "\t*MESH {\n"
                                              "\t\t*MESH_NUMVERTEX 4\n"
                                              "\t\t*MESH_VERTEX_LIST {\n"
                                              "\t\t\t*MESH_VERTEX 0\t0.0\t0.0\t0.0\n"
                                              "\t\t\t*MESH_VERTEX 1\t10.0\t0.0\t0.0\n"
                                              "\t\t\t*MESH_VERTEX 2\t0.0\t10.0\t0.0\n"
                                              "\t\t\t*MESH_VERTEX 3\t10.0\t10.0\t0.0\n"
                                              "\t\t}\n"
                                              "\t\t*MESH_FACE_LIST {\n"
                                              "\t\t\t*MESH_FACE 0: A: 0 B: 1 C: 2\n"
                                              "\t\t\t*MESH_FACE 1: A: 1 B: 3 C: 2\n"
                                              "\t\t}\n"
                                              "\t\t*MESH_TVERTLIST {\n"
                                              "\t\t\t*MESH_TVERT 0\t0.0\t0.0\t0.0\n"
                                              "\t\t\t*MESH_TVERT 1\t1.0\t0.0\t0.0\n"
                                              "\t\t\t*MESH_TVERT 2\t0.0\t1.0\t0.0\n"
                                              "\t\t\t*MESH_TVERT 3\t1.0\t1.0\t0.0\n"
                                              "\t\t}\n"
                                              "\t\t*MESH_TFACELIST {\n"
                                              "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"
                                              "\t\t\t*MESH_TFACE 1\t1\t3\t2\n"
                                              "\t\t}\n"
                                              "\t}\n"
                                              "}\n";
};
