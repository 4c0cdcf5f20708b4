/*
 * Fixture steps for the aquarium tests on the GUI harness. SetUp registers the animation and
 * aquarium controls once per program and seeds the random numbers. TearDown, after the harness's
 * own, steps the effect observer once more and drops the effect library and the documents
 * ReadElement kept. Frames step the effect observer before the screen's update and draw. Per-tank
 * values live in PermanentStorage under names bound to the current tank. RunStartFile prepares the
 * Lua state, the message caller and stub loading functions before it runs start.lua.
 */
#include "aquarium/support/TankTest.h"

#include "animation/AnimationRegistration.h"
#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "aquarium/AquariumRegistration.h"
#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "gui/framework/ControlContainer.h"
#include "gui/templates/TemplateLib.h"

namespace {

// The start file's loading calls are the harness's business; a screen it asks for is noted.
const char* const kStartStubs = R"(
function LoadResource(path) end
function LoadText(path) end
function LoadTemplate(path) end
function LoadParticles(path) end
function LoadEffects(path) end
function LoadControlTree(path) WriteToLog("Screen asked for: " .. path) end
Sound = {SetMusicVolume = function() end, SetSoundVolume = function() end, FadeInTrack = function() end}
)";

// Has the signature MessageServer takes for calling Lua functions; RunStartFile installs it so
// messages to "lua:" receivers reach the script.
void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

}  // namespace

void TankTest::SetUp() {
    GuiTest::SetUp();
    // After the GUI layer, as the game registers its layers.
    static const bool registered = [] {
        RegisterAnimationControls();
        RegisterAquariumControls();
        return true;
    }();
    (void)registered;
    // A fixed seed gives each test the same random sequence, whatever tests ran before it.
    Math::seedRandom(7);
}

void TankTest::TearDown() {
    GuiTest::TearDown();
    Core::effectObserver.Update(0);  // the screen's effects are gone by now
    effectLibrary.Clear();
    // The documents ReadElement kept are released here, which ends the life of the readers it
    // returned.
    _documents.clear();
}

void TankTest::TankFrame(float dt) {
    Core::effectObserver.Update(dt);
    Update(dt);
    Draw();
}

void TankTest::TankPlay(float seconds, float dt) {
    // The frame count is rounded: 1 second at 0.05 gives 20.5, hence 20 frames, 19 undrawn and the
    // last through TankFrame. A count of 0 or 1 skips the loop, yet TankFrame still runs once.
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 1; i < frames; ++i) {
        Core::effectObserver.Update(dt);
        Update(dt);
    }
    TankFrame(dt);
}

void TankTest::SetCurrentTank(const std::string& tank) { PermanentStorage::SetLocalString("Current Tank", tank); }

void TankTest::SetTankInt(const std::string& nameTemplate, int value) {
    PermanentStorage::SetLocalInt(TankVariableName::Bind(nameTemplate, TankVariableName::CurrentTank()), value);
}

int TankTest::GetTankInt(const std::string& nameTemplate) const {
    // An unset value reads as 0.
    return PermanentStorage::GetLocalIntOrDef(TankVariableName::Bind(nameTemplate, TankVariableName::CurrentTank()), 0);
}

ElementReader TankTest::ReadElement(const std::string& xml) {
    // The counter numbers the files element1.xml, element2.xml and so on, so each call writes a
    // new file in the test's folder.
    const std::string path = dir.Write("element" + std::to_string(++_files) + ".xml", xml);
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    // The document is kept because the returned reader works on its root.
    _documents.push_back(document);
    return ElementReader(document->GetRoot());
}

void TankTest::LoadTankTemplates() {
    for (const char* file : {"templates/tank/Pages.xml", "templates/tank/Comforts.xml", "templates/tank/Background.xml",
             "templates/tank/Fish.xml", "templates/tank/Plants.xml", "templates/tank/Basket.xml"}) {
        const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
        for (const ElementReader& entry : ElementReader(document->GetRoot()).GetChildren("Template")) {
            const std::string name = entry.GetString("templateName");
            // Each template the file defines is removed before LoadTemplate, so reloading a file
            // does not meet its own templates already registered.
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        }
        LoadTemplate(file);
    }
}

void TankTest::RunStartFile() {
    // One Lua state serves the whole program; the API is registered only when the state is new.
    if (GetLuaState() == nullptr) {
        CreateLuaState();
        RegisterLuaApi();
    }
    MessageServer::SetLuaFunctionCaller(&CallScript);
    // The stubs are defined before start.lua runs, so its loading calls reach these empty
    // functions.
    RunLuaString(kStartStubs);
    // The failure message is the first report when there is one, otherwise the log.
    ASSERT_TRUE(RunLuaFile("start.lua")) << (reports.Texts().empty() ? LogText() : reports.Texts().front());
    // Even a run that succeeded fails the test if it raised any report.
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TankShowcaseControl* TankTest::Showcase() const {
    if (Screen() == nullptr) return nullptr;
    Control* root = Screen()->GetRootControl().operator->();
    // Only the root control itself is checked; any other root gives null.
    if (auto* showcase = dynamic_cast<TankShowcaseControl*>(root)) return showcase;
    return nullptr;
}

size_t TankTest::RunningEffects() { return Core::effectObserver.GetEffectCount(); }
