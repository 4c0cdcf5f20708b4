// The sample game's start files run on the full script interface without a script error, on a
// copy of the run folder with the recording sound device. Only the script side is checked here:
// without the application's render device and hooks the resource loading reports what it
// cannot build, and those reports belong to the resource tests.
#include "engine/resources/ResourceManager.h"
#include "engine/files/SaveFolder.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "platform/audio/recording/RecordingAudio.h"
#include "platform/files/Files.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

void ExpectReadableFile(const std::string& path) { EXPECT_TRUE(platform::IsReadableFile(path)) << path; }

class StartScriptsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::filesystem::copy(CD_GAME_DIR, dir.Path(), std::filesystem::copy_options::recursive);
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        _previousDirectory = previous;
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        store.LoadAsFound();  // the first start: the copy's template
        Sound::soundSystem.SetAudio(&audio);
        Sound::soundSystem.Init();
        // Another test of the program may have made the state without the interface.
        if (GetLuaState() == nullptr) CreateLuaState();
        if (!IsLuaFunction("IsScreensaverEnabled")) RegisterLuaApi();
        // The screens and the definitions files belong to the GUI layer: here they are only read,
        // not built. The particle and effect files belong to the animation layer: here they need
        // only be there.
        SetControlTreeBuilder([](const ObjectWeakPointer<XmlElement>&) {});
        SetDefinitionsBuilder([](const ObjectWeakPointer<XmlElement>&) {});
        SetEffectFileLoaders(&ExpectReadableFile, &ExpectReadableFile);
    }
    void TearDown() override {
        SetEffectFileLoaders(nullptr, nullptr);
        SetControlTreeBuilder(nullptr);
        SetDefinitionsBuilder(nullptr);
        {
            CapturedReports quiet;  // the half-built textures report again as they go
            resourceManager.Destroy();
        }
        Sound::soundSystem.Free();
        Sound::soundSystem.SetAudio(nullptr);
        saveFolder = _previousFolder;
        EXPECT_EQ(chdir(_previousDirectory.c_str()), 0);
    }

    TempDir dir;
    TempStore store{dir.Path()};
    platform::RecordingAudio audio;

private:
    std::string _previousDirectory;
    std::string _previousFolder;
};

}  // namespace

TEST_P(StartScriptsTest, RunsWithoutAScriptError) {
    CapturedReports reports;
    RunLuaFile(GetParam());
    for (const std::string& text : reports.Texts())
        EXPECT_EQ(text.find("ScriptMap"), std::string::npos) << "a script error: " << text;
    EXPECT_NE(dir.Read("log.htm").find("loaded"), std::string::npos) << "the file ran to its last line";
}

INSTANTIATE_TEST_SUITE_P(SampleGame, StartScriptsTest, ::testing::Values("start.lua", "startscreensaver.lua"));
