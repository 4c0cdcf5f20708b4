// Links in rich text: the active font under the mouse when no other control took the move, the
// press and the release over the link sending its message once, the sounds of lighting up and
// of pressing.
#include "gui/text/TextFixture.h"

namespace {

class LinkTest : public TextFixture {
protected:
    // The left-aligned link "Go" at (100, 300): its box from y 300 - h up to 300; with a ProbeSafe
    // of 100 x 40 at the point when asked (later in the file, so it gets the mouse first).
    void Show(const std::string& activeSound, const std::string& pressedSound, const std::string& probeAt = "") {
        if (log == nullptr) log = &Receiver("log");
        log->received.clear();
        const std::string link = "{link normalFontName='link' activeFontName='link_active' receiver='log' "
                                 "message='go' activeSound='" +
                                 activeSound + "' pressedSound='" + pressedSound + "'}Go{/link}";
        LoadScreen(Page("<StaticTextControl>" + At(100, 300) + "<div fontName=\"arial\" align=\"left\"><line>" + link +
                        "</line></div></StaticTextControl>" +
                        (probeAt.empty() ? ""
                                         : "<ProbeSafe name=\"probe\">" + probeAt +
                                               "<size width=\"100\" height=\"40\"/></ProbeSafe>")));
        bottom = 300 - Height("arial");
        inX = 102, inY = bottom + 3;
    }
    // The link's font in a fresh frame.
    std::string LinkFont() {
        Draw();
        const auto texts = TextQuads();
        return texts.size() == 1 ? FontOf(texts[0]) : "(" + std::to_string(texts.size()) + " texts)";
    }
    Lines Samples() {
        const Lines all = PlayedSamples();
        Lines fresh(all.begin() + std::min(all.size(), _seen), all.end());
        _seen = all.size();
        return fresh;
    }

    ProbeReceiver* log = nullptr;
    int bottom = 0, inX = 0, inY = 0;
    static constexpr int OUT_X = 400, OUT_Y = 100;

private:
    size_t _seen = 0;
};

}  // namespace

TEST_F(LinkTest, ALinkLightsUpUnderTheMouseAndSendsItsMessageOnAClick) {
    Show("null", "null");
    EXPECT_EQ(LinkFont(), "link");
    MoveTo(inX, inY);
    EXPECT_EQ(LinkFont(), "link_active");
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    MoveTo(inX + 1, inY);
    EXPECT_EQ(LinkFont(), "link_active");
    EXPECT_TRUE(PlayedSamples().empty()) << "\"null\" is silence";
    Press(inX, inY);
    EXPECT_TRUE(log->received.empty());
    Release(inX, inY);
    EXPECT_EQ(log->received, Lines{"go"});
    MoveTo(OUT_X, OUT_Y);
    EXPECT_EQ(LinkFont(), "link");
    EXPECT_EQ(log->received, Lines{"go"}) << "once";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The message goes only for a press and a release that are both the link's own: a press moved off
// the link, a press another control holds, and a control above the link each leave it dark and
// silent.
TEST_F(LinkTest, APressAndReleaseThatAreNotBothTheLinksOwnSendNothing) {
    enum Where { IN, OUT };
    struct Case {
        const char* what;
        std::string probeAt;
        Where press, over, release;
        bool litBeforeThePress;
    };
    const Case cases[] = {
        {"a press taken away from the link", "", IN, OUT, OUT, true},
        {"a press held by another control", At(OUT_X - 10, OUT_Y - 10), OUT, IN, IN, false},
        {"a control above the link", At(90, 270), IN, IN, IN, false},
    };
    for (const Case& c : cases) {
        Show("null", "null", c.probeAt);
        const auto x = [this](Where w) { return w == IN ? inX : OUT_X; };
        const auto y = [this](Where w) { return w == IN ? inY : OUT_Y; };
        MoveTo(x(c.press), y(c.press));
        EXPECT_EQ(LinkFont(), c.litBeforeThePress ? "link_active" : "link") << c.what;
        Press(x(c.press), y(c.press));
        MoveTo(x(c.over), y(c.over));
        EXPECT_EQ(LinkFont(), "link") << c.what;
        Release(x(c.release), y(c.release));
        EXPECT_TRUE(log->received.empty()) << c.what;
        EXPECT_TRUE(reports.Texts().empty()) << c.what << ": " << reports.Texts().front();
    }
}

TEST_F(LinkTest, TheLinkSoundsWhenItLightsUpAndWhenItIsPressed) {
    AddSample("hover");
    AddSample("press");
    Show("hover", "press");
    MoveTo(inX, inY);
    EXPECT_EQ(Samples(), Lines{"hover"});
    MoveTo(inX + 1, inY);
    EXPECT_TRUE(Samples().empty()) << "only when it lights up";
    Press(inX, inY);
    EXPECT_EQ(Samples(), Lines{"press"});
    MoveTo(OUT_X, OUT_Y);
    EXPECT_EQ(LinkFont(), "link");
    MoveTo(inX, inY);
    EXPECT_EQ(Samples(), Lines{"press"}) << "back over it while holding the press";
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    EXPECT_EQ(LinkFont(), "link_active");
    Release(inX, inY);
    EXPECT_EQ(log->received, Lines{"go"});
    EXPECT_TRUE(Samples().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}
