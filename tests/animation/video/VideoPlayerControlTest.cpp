// The looping video control: when the back copy starts, how it fades in, when the copies swap,
// short clips and clips that end early, and a control without a clip. Decoders are fakes with a
// length and a clock, except in the last test, which loops a real short clip.
#include "support/RenderDeviceFixture.h"

#include "animation/video/VideoPlayerControl.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/video/VideoFixtures.h"
#include "gui/support/WorkingFolder.h"
#include "support/TempStore.h"
#include "platform/files/GameFolderPath.h"

#include <vector>

namespace {

template <class T>
T* Raw(const ObjectSmartPointer<T>& pointer) {
    return pointer == NULL ? nullptr : pointer.operator->();
}

// A decoder whose clock runs with its updates and stops where its frames end.
class FakeClip : public VideoClip {
public:
    FakeClip(float length, float framesEnd, bool loaded) : length(length), framesEnd(framesEnd), loaded(loaded) {}

    bool IsLoaded() const override { return loaded; }
    void Update(float dt) override {
        if (atEnd) return;
        time += dt;
        if (time >= framesEnd) time = framesEnd, atEnd = true;
    }
    void Draw(const Point& position) override { draws.push_back(Drawn{position, Render::device.GetAlpha(), time}); }
    float GetLength() const override { return length; }
    float GetTime() const override { return time; }
    bool IsAtEnd() const override { return atEnd; }
    void Reload() override {
        time = 0;
        atEnd = false;
        ++reloads;
    }

    struct Drawn {
        Point position;
        float alpha, time;
    };
    float length, framesEnd;
    bool loaded;
    float time = 0;
    bool atEnd = false;
    int reloads = 0;
    std::vector<Drawn> draws;
};

class VideoPlayerControlTest : public ProgramDeviceTest {
protected:
    void SetUp() override {
        store.Load();  // the device reads its settings from the store
        ProgramDeviceTest::SetUp();
    }
    void TearDown() override {
        VideoPlayerControl::SetClipFactory(nullptr);
        documents.clear();
        ProgramDeviceTest::TearDown();
    }

    // Every decoder the controls make is a fake of that length whose frames end at framesEnd.
    void UseFakes(float length, float framesEnd = -1, bool loaded = true) {
        VideoPlayerControl::SetClipFactory([this, length, framesEnd, loaded](const std::string& path) {
            paths.push_back(path);
            clips.push_back(new FakeClip(length, framesEnd < 0 ? length : framesEnd, loaded));
            return ObjectSmartPointer<VideoClip>(clips.back());
        });
    }

    ObjectSmartPointer<VideoPlayerControl> Build(const std::string& children) {
        const std::string text = "<VideoPlayerControl><position x='30' y='40'/>" + children + "</VideoPlayerControl>";
        documents.emplace_back(new XmlDocumentRead(text.data(), text.data() + text.size()));
        return ObjectSmartPointer<VideoPlayerControl>(
            new VideoPlayerControl(ObjectWeakPointer<::Control>(), documents.back()->GetRoot()));
    }

    using Player = ObjectSmartPointer<VideoPlayerControl>;
    static FakeClip* Front(const Player& control) { return dynamic_cast<FakeClip*>(Raw(control->GetFront())); }
    static FakeClip* Back(const Player& control) { return dynamic_cast<FakeClip*>(Raw(control->GetBack())); }

    std::vector<FakeClip*> clips;  // owned by the controls
    std::vector<std::string> paths;
    std::vector<ObjectSmartPointer<XmlDocumentRead>> documents;
    TempStore store{dir.Path()};
};

// A 10 s clip in steps of 0.25 s: past 9.5 s of the front the back starts and fades in by its
// time / 0.5; once the back has passed 0.5 s the copies swap and the finished one is reloaded.
TEST_F(VideoPlayerControlTest, TheBackCopyFadesInOverTheLastHalfSecondAndTheCopiesSwap) {
    UseFakes(10.0f);
    ObjectSmartPointer<VideoPlayerControl> control = Build("<video path='video/sea.ogg'/>");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(paths, (std::vector<std::string>{"video/sea.ogg", "video/sea.ogg"}));
    FakeClip* first = clips[0];
    FakeClip* second = clips[1];
    EXPECT_FLOAT_EQ(control->GetOverlap(), 0.5f);
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        FakeClip* front = Front(control);
        FakeClip* back = Back(control);
        ASSERT_TRUE(front == (loop == 0 ? first : second));
        // Up to 9.5 s only the front plays.
        while (front->time < 9.5f - 1e-4f) control->Update(0.25f);
        EXPECT_FLOAT_EQ(front->time, 9.5f);
        EXPECT_EQ(control->GetState(), 0);
        EXPECT_EQ(back->time, 0.0f);
        struct Frame {
            float backTime;
            int state;
            float backAlpha;  // -1: the back is not drawn
        } frames[] = {{0.0f, 1, 0.0f}, {0.25f, 1, 0.5f}, {0.5f, 1, 1.0f}};
        for (const Frame& f : frames) {
            control->Update(0.25f);
            front->draws.clear();
            back->draws.clear();
            control->Draw();
            EXPECT_EQ(back->time, f.backTime);
            EXPECT_EQ(control->GetState(), f.state);
            ASSERT_EQ(front->draws.size(), 1u);
            EXPECT_EQ(front->draws[0].alpha, 1.0f);
            EXPECT_EQ(front->draws[0].position, Point(30, 40));
            ASSERT_EQ(back->draws.size(), 1u);
            EXPECT_FLOAT_EQ(back->draws[0].alpha, f.backAlpha);
            EXPECT_EQ(back->draws[0].position, Point(30, 40));
        }
        EXPECT_EQ(Render::device.GetAlpha(), 1.0f);
        const int reloads = front->reloads;
        control->Update(0.25f);  // the back passes 0.5 s
        EXPECT_EQ(control->GetState(), 0);
        EXPECT_TRUE(Front(control) == back);
        EXPECT_TRUE(Back(control) == front);
        EXPECT_EQ(front->reloads, reloads + 1);
        EXPECT_EQ(front->time, 0.0f);
        EXPECT_EQ(back->time, 0.75f);
        front->draws.clear();
        control->Draw();
        EXPECT_TRUE(front->draws.empty()) << "the reloaded copy waits";
    }
}

// A clip shorter than a second overlaps for half its length (it would otherwise start its
// overlap at once), and the copies swap also when the back one reaches its last frame before the
// overlap is over: the loop goes on and never stalls on a last frame.
TEST_F(VideoPlayerControlTest, ShortClipsAndClipsThatEndEarlyKeepLooping) {
    struct Case {
        const char* name;
        float length, framesEnd, overlap;
    } cases[] = {
        {"0.3 s", 0.3f, 0.3f, 0.15f},
        {"0.4 s that says 1 s", 1.0f, 0.4f, 0.5f},
        {"2 s that says 3 s", 3.0f, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clips.clear();
        UseFakes(c.length, c.framesEnd);
        ObjectSmartPointer<VideoPlayerControl> control = Build("<video path='short.ogg'/>");
        EXPECT_FLOAT_EQ(control->GetOverlap(), c.overlap);
        int swaps = 0;
        const FakeClip* front = Front(control);
        for (int frame = 0; frame < 1000; ++frame) {  // 20 s
            control->Update(0.02f);
            if (Front(control) != front) ++swaps, front = Front(control);
        }
        const float loop = std::min(c.framesEnd, c.length - c.overlap);
        EXPECT_GE(swaps, int(18.0f / (loop + 0.1f)));
        EXPECT_LE(swaps, int(20.0f / loop) + 1);
        EXPECT_EQ(clips[0]->reloads + clips[1]->reloads, swaps);
    }
}

// Without a "video" child the control reports it and does nothing; a clip that cannot be loaded
// (reported by its decoder) leaves the control without a clip too.
TEST_F(VideoPlayerControlTest, WithoutAClipTheControlDrawsNothing) {
    {
        UseFakes(10.0f);
        CapturedReports reports;
        ObjectSmartPointer<VideoPlayerControl> control = Build("");
        EXPECT_TRUE(reports.Contains("Assertion failed: videoXml != NULL"));
        EXPECT_TRUE(clips.empty());
        control->Update(0.1f);
        control->Draw();
        EXPECT_TRUE(control->GetFront() == NULL);
    }
    {
        UseFakes(10.0f, -1, false);
        CapturedReports reports;
        ObjectSmartPointer<VideoPlayerControl> control = Build("<video path='missing.ogg'/>");
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_TRUE(control->GetFront() == NULL);
        EXPECT_EQ(control->GetOverlap(), 0.0f);
        control->Update(0.1f);
        control->Draw();
        EXPECT_EQ(reports.Count(), 0u);
    }
}

// A screen may come from a download: a clip outside the game's folder is refused where the screen
// names it, and no decoder is made for it.
TEST_F(VideoPlayerControlTest, AClipOutsideTheGameFolderIsRefusedWhereItIsNamed) {
    UseFakes(10.0f);
    platform::RemoveGameFolder(dir.Path());
    const std::string outside = dir.Write("outside.ogv", "");
    dir.Write("game/keep.txt", "");
    const WorkingFolder gameFolder(dir.Path() + "/game");
    const struct Case {
        std::string named;
        const char* refusal;
    } cases[] = {{outside, "is absolute"}, {"../outside.ogv", "climbs out of the game's folder"},
        {"video/../../outside.ogv", "climbs out of the game's folder"}, {"C:\\video\\sea.ogv", "names a drive"}};
    for (const Case& c : cases) {
        const size_t logged = LogText().size();
        ObjectSmartPointer<VideoPlayerControl> control = Build("<video path='" + c.named + "'/>");
        EXPECT_TRUE(paths.empty()) << c.named;
        EXPECT_TRUE(control->GetFront() == NULL) << c.named;
        control->Update(0.1f);
        control->Draw();
        const std::string log = LogText().substr(logged);
        EXPECT_NE(log.find("element VideoPlayerControl/video, attribute \"path\": the video \"" + c.named + "\" " +
                           c.refusal),
            std::string::npos)
            << log;
    }
}

// A real clip of five frames (0.2 s) decoded by two VideoTextures: it loops on and on, and every
// loop shows frames of its own.
TEST_F(VideoPlayerControlTest, ARealClipUnderHalfASecondKeepsLooping) {
    videofixtures::TheoraSpec spec;
    spec.frames = videofixtures::GreyRamp(5);
    dir.Write("short.ogv", videofixtures::MakeTheora(spec));
    CapturedReports reports;
    const WorkingFolder gameFolder(dir.Path());
    ObjectSmartPointer<VideoPlayerControl> control = Build("<video path='short.ogv'/>");
    ASSERT_TRUE(control->GetFront() != NULL);
    EXPECT_FLOAT_EQ(control->GetFront()->GetLength(), 0.2f);
    EXPECT_FLOAT_EQ(control->GetOverlap(), 0.1f);
    int swaps = 0, overlapFrames = 0;
    const VideoClip* front = Raw(control->GetFront());
    for (int frame = 0; frame < 500; ++frame) {  // 10 s
        control->Update(0.02f);
        overlapFrames += control->GetState() == 1;
        if (Raw(control->GetFront()) != front) ++swaps, front = Raw(control->GetFront());
        gpu->ClearRecord();
        control->Draw();
        EXPECT_FALSE(gpu->Draws().empty());
    }
    EXPECT_GE(swaps, 40);
    EXPECT_GE(overlapFrames, 100);
    // Only the reload's timing lines; no report.
    EXPECT_EQ(reports.Count(), 0u);
}

}  // namespace
