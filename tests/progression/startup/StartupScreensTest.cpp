// The start-up screens' controls: the splash control ending the application's splash loop, and
// the loading bar's stored 100 % mark.
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/window/ApplicationHooks.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

ObjectSmartPointer<XmlElement> Element(const std::string& name) {
    return ObjectSmartPointer<XmlElement>(new XmlElement(name));
}

int splashEnds = 0;

TEST(SplashesControl, NothingToShowEndsTheSplashAtOnce) {
    // A game folder without the branding folder beside it.
    TempDir dir;
    dir.Write("game/.keep", "");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.File("game").c_str()), 0);
    splashEnds = 0;
    SplashesControl::SetSplashEndHook([] { ++splashEnds; });
    {
        ObjectSmartPointer<XmlElement> xml = Element("SplashesControl");
        ObjectSmartPointer<SplashesControl> splash(new SplashesControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));
        EXPECT_EQ(SplashesControl::GetLiveCount(), 1);
        EXPECT_TRUE(splash->IsOver());
        EXPECT_EQ(splashEnds, 1);
        splash->Update(1.0f);
        splash->Draw();
        EXPECT_EQ(splashEnds, 1);  // the end is told once
    }
    EXPECT_EQ(SplashesControl::GetLiveCount(), 0);
    SplashesControl::SetSplashEndHook(nullptr);
    ASSERT_EQ(chdir(cwd), 0);
}

// The application as far as the bar asks it: whether the start file is running.
class LoadingApplication final : public ApplicationHooks {
public:
    void Activate() override {}
    void Deactivate() override {}
    bool IsLoading() const override { return loading; }
    void RequestRedraw() override {}
    void StopRunning() override {}
    bool loading = true;
};

TEST(StartupProgressControl, StoredMarkGrowsToThisStartsCountWhileLoading) {
    LoadingApplication application;
    SetApplicationHooks(&application);
    TempDir dir;
    TempStore store(dir.Path());
    store.Load();
    struct Case {
        bool screensaver;
        bool loading;
        int stored;
        int updates;
        int expected;
        int expectedCount;
    } cases[] = {
        {false, true, 3, 5, 5, 5},    // a longer start raises the mark
        {false, true, 10, 5, 10, 5},  // a shorter one leaves it
        {true, true, 2, 4, 4, 4},     // the screensaver keeps its own mark
        // A bar left on the screen after its start file stopped (an error in the script) is no
        // measure of loading: its frames would raise the next start's mark without end.
        {false, false, 3, 50, 3, 0},
    };
    for (const Case& c : cases) {
        application.loading = c.loading;
        CapturedReports reports;  // the bar's pictures are not loaded here
        PermanentStorage::SetGlobalBool("temp:ScreensaverMode", c.screensaver);
        const std::string name = c.screensaver ? "Number of UpdateLoadScreen calls in screensaver"
                                               : "Number of UpdateLoadScreen calls in game";
        EXPECT_EQ(StartupProgressControl::CountVariableName(), name);
        PermanentStorage::SetGlobalInt(name, c.stored);
        ObjectSmartPointer<XmlElement> xml = Element("StartupProgressControl");
        ObjectSmartPointer<XmlElement> textures = Element("texture");
        xml->AddChild(ObjectSmartPointer<XmlNode>(textures));
        ObjectSmartPointer<StartupProgressControl> bar(
            new StartupProgressControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));
        for (int i = 0; i < c.updates; ++i) bar->Update(0.01f);
        EXPECT_EQ(bar->GetUpdateCount(), c.expectedCount);
        EXPECT_EQ(PermanentStorage::GetGlobalInt(name), c.expected);
    }
    SetApplicationHooks(nullptr);
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
}

}  // namespace
