#pragma once
#include "animation/effects/EffectFixture.h"

#include "animation/AnimationRegistration.h"
#include "animation/layered/LayeredAnimation.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "support/TempStore.h"

#include <memory>
#include <string>
#include <vector>

// Layered animations in the test's working folder: "mults.xml" and "mult.lua" written by the
// test, a loaded store there, pictures padded to powers of two, the game's script state with the whole script
// interface (made once for the process, through the animation layer's registration as the
// program does it), and the program's controller manager stepping the players.
class LayeredFixture : public EffectFixture {
protected:
    // Writes the order of the calls into the script's global "journal".
    static constexpr const char* kJournalScript = "journal = {}\n"
                                                  "local function Note(text) journal[#journal + 1] = text end\n"
                                                  "function AnimationReset() Note('reset') end\n"
                                                  "function AnimationInit() Note('init') end\n"
                                                  "function AnimationDo(dt) Note(string.format('do %.2f', dt)) end\n";

    void SetUp() override {
        caps.pow2Only = true;
        _store = std::make_unique<TempStore>(dir.Path());
        _store->Load();
        EffectFixture::SetUp();
        if (GetLuaState() == nullptr) {
            RegisterAnimationControls();
            CreateLuaState();
            RegisterLuaApi();
        }
        Picture("pictures/hundred.png", 100, 60);
        Prototype("Sparkle", Infinite());
    }
    void TearDown() override {
        _documents.clear();
        animation = nullptr;
        rootControlContainer = nullptr;
        // The players the controls stopped are deleted by the manager's next step.
        if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
        Core::controllerManager.Update(0);
        EffectFixture::TearDown();
        _store.reset();
    }

    // The set "Scene" with the given layers, and the script.
    void Files(const std::string& layers, const std::string& script = kJournalScript) {
        dir.Write("mults.xml", "<Animations><LayerSet name='Scene'>" + layers + "</LayerSet></Animations>");
        dir.Write("mult.lua", script);
    }

    ObjectWeakPointer<XmlElement> Parse(const std::string& text) {
        _documents.emplace_back(new XmlDocumentRead(text.data(), text.data() + text.size()));
        return _documents.back()->GetRoot();
    }

    LayeredAnimation& Make(const std::string& element = "<LayeredAnimation/>") {
        animation = ControlFactory::CreateControl(Parse(element), ObjectWeakPointer<Control>());
        return *animation.Cast<LayeredAnimation>().operator->();
    }

    // A frame of the controller manager as the frame loop runs it.
    static void Frame(float dt) {
        if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
        Core::controllerManager.Update(dt);
    }

    // The value of a script expression, as tostring gives it.
    static std::string Eval(const std::string& expression) {
        RunLuaString("function EvalForTest() return tostring(" + expression + ") end");
        return CallLuaFunction<std::string>("EvalForTest");
    }
    // The journal's entries joined by commas (the game's state has no table library).
    static std::string Journal() {
        RunLuaString("function JournalForTest() local s = '' for i, e in ipairs(journal) do "
                     "s = s .. (i > 1 and ',' or '') .. e end return s end");
        return CallLuaFunction<std::string>("JournalForTest");
    }

    ObjectSmartPointer<Control> animation;

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
    std::unique_ptr<TempStore> _store;
};
