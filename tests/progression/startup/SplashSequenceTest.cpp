// The splash sequence over a branding folder beside the game folder, made by the test: films
// first, then the pictures, each between its fades; skips by click and key; and the loading
// bar's length against the mark the previous start stored.
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/ImageLoader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/images/ImageFixtures.h"
#include "engine/video/VideoFixtures.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"
#include "progression/support/ProgressionGuiTest.h"

#include <functional>

#include <unistd.h>

namespace {

class SplashSequenceTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        ASSERT_NE(getcwd(_cwd, sizeof _cwd), nullptr);
        dir.Write("game/.keep", "");
        ASSERT_EQ(chdir(dir.File("game").c_str()), 0);
    }
    void TearDown() override {
        splash = nullptr;
        ASSERT_EQ(chdir(_cwd), 0);
        ImageLoader::SetUseCompressedData(false);
        ProgressionGuiTest::TearDown();
    }
    // A film of 1 s (25 frames at 25 a second) and its last frame.
    void AddFilm(const std::string& name) {
        videofixtures::TheoraSpec spec;
        spec.frames = videofixtures::GreyRamp(25);
        dir.Write("screenbranding/" + name + ".ogg", videofixtures::MakeTheora(spec));
        dir.Write("screenbranding/" + name + "_lastframe.png", fixtures::PatternPng(16, 16));
    }
    void AddPicture(const std::string& path) { dir.Write(path, fixtures::PatternJpeg(32, 16)); }
    void Build() {
        ObjectSmartPointer<XmlElement> xml(new XmlElement("SplashesControl"));
        splash = ObjectSmartPointer<SplashesControl>(new SplashesControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));
        splash->Update(kDt);  // the frame that loaded the first item does not count
    }
    // The time of updates until the condition holds (at most 10 s).
    float TimeUntil(const std::function<bool()>& done) {
        float time = 0.0f;
        while (!done() && time < 10.0f) {
            splash->Update(kDt);
            time += kDt;
        }
        return time;
    }
    float TimeUntilState(int state) {
        return TimeUntil([this, state] { return splash->GetState() == state; });
    }
    float TimeUntilOver() {
        return TimeUntil([this] { return splash->IsOver(); });
    }
    void Click() {
        ObjectSmartPointer<MouseDownEvent> down(new MouseDownEvent(false));
        splash->MouseDown(ObjectWeakPointer<MouseDownEvent>(down));
    }
    void PressKey(bool handled) {
        ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(0, 0, false, 13));
        if (handled) key->SetKeyHandled();
        splash->MouseMove(ObjectWeakPointer<MouseMoveEvent>(ObjectSmartPointer<MouseMoveEvent>(key)));
    }

    static constexpr float kDt = 0.0625f;  // exact in binary: the sums of steps are exact
    ObjectSmartPointer<SplashesControl> splash;

private:
    char _cwd[4096];
};

// One film and "splash1.jpg": the film plays first (from its fade-in on), then the picture shows
// 3.5 s between fades of 0.5 s; the pictures are read from their plain files whatever the archive
// switch says.
TEST_F(SplashSequenceTest, AFilmPlaysBeforeThePictureWhichShowsBetweenItsFades) {
    AddFilm("intro");
    AddPicture("fsdata/splash1.jpg");
    ImageLoader::SetUseCompressedData(true);
    Build();
    EXPECT_TRUE(ImageLoader::UseCompressedData()) << "the switch is put back after loading";
    ASSERT_EQ(splash->GetVideoCount(), 1u);
    ASSERT_EQ(splash->GetPictureCount(), 1u);
    EXPECT_EQ(TimeUntilState(1), 0.5f);
    // The film's second runs from the start of its fade in.
    EXPECT_NEAR(TimeUntilState(3), 0.5f, 2 * kDt);
    EXPECT_EQ(TimeUntilState(0), 0.5f);
    splash->Update(kDt);  // the picture was loaded under black
    EXPECT_EQ(TimeUntilState(1), 0.5f);
    EXPECT_EQ(TimeUntilState(3), 3.5f);
    EXPECT_EQ(TimeUntilOver(), 0.5f);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

TEST_F(SplashSequenceTest, SkipsFadeOutFromWhereTheFadeInWasAndHoldASkippedFilm) {
    struct Case {
        bool film;
        float skipAt;     // after the first item's fade in began
        float overAfter;  // from the skip until the sequence is over
    } cases[] = {
        {false, 0.25f, 0.25f},                          // 0.25 s into the fade in: the fade out starts at 0.25 of 0.5
        {false, 0.125f, 0.125f}, {true, 0.125f, 1.5f},  // a film skipped while fading in holds its last frame 1 s
        {true, 0.625f, 1.5f},                           // and while playing
        {false, 1.0f, 0.5f},                            // a showing picture fades out at once
    };
    for (const Case& c : cases) {
        dir.Write("screenbranding/.keep", "");  // pictures are only looked for beside a branding folder
        if (c.film)
            AddFilm("skip");
        else
            AddPicture("fsdata/splash2.jpg");
        Build();
        for (float t = 0; t < c.skipAt; t += kDt) splash->Update(kDt);
        Click();
        Click();  // a second click changes nothing more
        EXPECT_EQ(TimeUntilOver(), c.overAfter) << c.film << " " << c.skipAt;
        splash = nullptr;
        unlink(dir.File("fsdata/splash2.jpg").c_str());
        unlink(dir.File("screenbranding/skip.ogg").c_str());
    }
    EXPECT_NE(LogText().find("Click (skip) splash 0, time: "), std::string::npos);
}

TEST_F(SplashSequenceTest, AKeyAnotherControlHandledDoesNotSkip) {
    AddPicture("screenbranding/loading.jpg");
    Build();
    TimeUntilState(1);
    PressKey(true);
    EXPECT_EQ(splash->GetState(), 1);
    PressKey(false);
    EXPECT_EQ(splash->GetState(), 3);
}

class LoadingApplication final : public ApplicationHooks {
public:
    void Activate() override {}
    void Deactivate() override {}
    bool IsLoading() const override { return true; }
    void RequestRedraw() override {}
    void StopRunning() override {}
};

using StartupProgressTest = ProgressionGuiTest;

TEST_F(StartupProgressTest, TheBarIsAsLongAsThisStartsShareOfTheStoredCount) {
    LoadingApplication application;
    SetApplicationHooks(&application);
    // The bar's pieces are plain pictures (2-D textures), as the loading screen's resources give them.
    std::string pieces;
    for (const auto& piece :
        {std::make_pair("barStart", 20), std::make_pair("barEnd", 30), std::make_pair("barBody", 250)}) {
        const std::string path = dir.File(std::string(piece.first) + ".png");
        testpictures::WritePng(path, piece.second, 8, [](int, int) { return 0xFFFFFFFFu; });
        pieces += "<texture2D id=\"" + std::string(piece.first) + "\" path=\"" + path + "\" needInMemory=\"false\"/>";
    }
    resourceManager.LoadResourceFile(
        dir.Write("bar.xml", "<Resources><Textures2D>" + pieces + "</Textures2D></Resources>"));
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    PermanentStorage::SetGlobalInt("Number of UpdateLoadScreen calls in game", 200);
    ObjectSmartPointer<XmlElement> xml(new XmlElement("StartupProgressControl"));
    ObjectSmartPointer<XmlElement> textures(new XmlElement("texture"));
    textures->SetAttribute("start", "barStart");
    textures->SetAttribute("end", "barEnd");
    textures->SetAttribute("body", "barBody");
    xml->AddChild(ObjectSmartPointer<XmlNode>(textures));
    ObjectSmartPointer<StartupProgressControl> bar(
        new StartupProgressControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));
    for (int i = 0; i < 50; ++i) bar->Update(0.01f);
    EXPECT_EQ(bar->GetLength(), 75);
    SetApplicationHooks(nullptr);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

}  // namespace
