// The tank choice screen and its books: which book flies back when the screen opens, which cup
// is presented, what the screen reports when a click or an animation ends, what an active item
// blocks, the tooltips, the books' flights, hover, lock shake and unlocking.
#include "ChooseFixture.h"

#include "engine/sound/SoundSystemImpl.h"
#include "gui/support/GuiProbe.h"
#include "progression/choose/ChooseControlStatic.h"

namespace {

std::string Static(int x, int y, const std::string& tip = "") {
    return "<staticItem><texture textureId='cup'/><exactPosition x='" + std::to_string(x) + "' y='" +
           std::to_string(y) + "' z='0.2'/>" + (tip.empty() ? "" : "<helpToolTip templateName='" + tip + "'/>") +
           "</staticItem>";
}

TEST_F(ChooseTest, OpeningTheScreenFliesTheCurrentTanksBookBackAndStandsTheOthersBy) {
    PermanentStorage::SetLocalString("Current Tank", "2");
    PermanentStorage::SetLocalBool("2 tank unlocked", true);
    ChooseControl* screen = Load(Book("1", 100) + Book("2", 300) + Book("3", 500));
    ASSERT_NE(screen, nullptr);
    ChooseControlBook *one = Nth<ChooseControlBook>(screen, 0), *two = Nth<ChooseControlBook>(screen, 1),
                      *three = Nth<ChooseControlBook>(screen, 2);
    EXPECT_EQ(screen->GetActiveItem(), two);
    EXPECT_TRUE(two->IsBusy());
    EXPECT_TRUE(two->IsCoverOpen());
    EXPECT_FLOAT_EQ(two->GetOpenAngle(), 95.0f);
    EXPECT_FLOAT_EQ(two->GetSample().x, 400.0f) << "open, at the end of its path";
    for (ChooseControlBook* book : {one, three}) {
        EXPECT_FALSE(book->IsBusy());
        EXPECT_FALSE(book->IsCoverOpen());
    }
    EXPECT_FLOAT_EQ(one->GetSample().x, 100.0f);
    EXPECT_FLOAT_EQ(three->GetSample().x, 500.0f);
    EXPECT_EQ(PlayedSamples(), Lines{"book_fly_in"});

    Step(1.9f);
    EXPECT_EQ(chooser->received, Lines{});
    Step(0.2f);
    EXPECT_EQ(chooser->received, Lines{"book finished"});
    EXPECT_FLOAT_EQ(two->GetSample().x, 300.0f);
    EXPECT_EQ(screen->GetActiveItem(), nullptr);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Which of tank 1's cups (Silver first, then Gold, after the book) is presented, what the screen
// writes down, and which cup stands in place from the start.
TEST_F(ChooseTest, ACupIsPresentedTheFirstTimeTheScreenOpensAfterItWasWon) {
    struct Case {
        const char* cup;
        const char* lastShown;
        int presented;  // 0 the Silver item, 1 the Gold item, -1 none
        const char* lastShownAfter;
        bool silverShown, goldShown;
    } cases[] = {
        {"Silver", "None", 0, "Silver", false, false},
        {"Gold", "Silver", 1, "Gold", true, false},
        {"Gold", "None", 0, "Gold", false, true},
        {"Silver", "Silver", -1, "Silver", true, false},
        {"None", "None", -1, "None", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cup) + " over " + c.lastShown);
        PermanentStorage::SetLocalString("1 Cup", c.cup);
        PermanentStorage::SetLocalString("1 Cup Last Show", c.lastShown);
        chooser->received.clear();
        rays->received.clear();
        ChooseControl* screen = Load(Book("1", 100) + Cup("1", "Silver") + Cup("1", "Gold"));
        ASSERT_NE(screen, nullptr);
        ChooseControlCup *silver = Nth<ChooseControlCup>(screen, 0), *gold = Nth<ChooseControlCup>(screen, 1);
        ChooseControlBook* book = Nth<ChooseControlBook>(screen, 0);
        EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup Last Show"), c.lastShownAfter);
        if (c.presented < 0) {
            EXPECT_EQ(screen->GetActiveItem(), book);
            EXPECT_EQ(silver->IsShown(), c.silverShown);
            EXPECT_EQ(gold->IsShown(), c.goldShown);
            continue;
        }
        ChooseControlCup* presented = c.presented == 0 ? silver : gold;
        EXPECT_EQ(screen->GetActiveItem(), presented);
        EXPECT_TRUE(presented->IsBusy());
        EXPECT_FALSE(book->IsBusy()) << "the presentation stands the book by";
        EXPECT_EQ((c.presented == 0 ? gold : silver)->IsShown(), c.presented == 0 ? c.goldShown : c.silverShown);
        EXPECT_FLOAT_EQ(Sound::soundSystem.GetLowVolumeLevel(), 0.3f);
        Update(0.05f);
        EXPECT_EQ(rays->received, Lines{"change alpha to 0.0"}) << "posted, so it comes after the screen is built";
        Step(0.85f);
        EXPECT_EQ(chooser->received, Lines{});
        Step(0.2f);
        EXPECT_EQ(chooser->received, Lines{"cup finished"});
        EXPECT_EQ(rays->received, (Lines{"change alpha to 0.0", "change alpha to 1.0"}));
        EXPECT_TRUE(presented->IsShown());
        EXPECT_EQ(screen->GetActiveItem(), nullptr);
    }
    // The next visit presents nothing.
    ChooseControl* again = Load(Book("1", 100) + Cup("1", "Silver") + Cup("1", "Gold"));
    EXPECT_EQ(again->GetActiveItem(), Nth<ChooseControlBook>(again, 0));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A click on a book reports its message at once; the flight opens the cover (progress squared
// times 400 degrees, up to 180) with the tank view inside, and its end reports "let exit". While
// the book flies nothing else reacts to the mouse.
TEST_F(ChooseTest, AClickedBookFliesOutOpensAndReportsTheChoiceAndItsEnd) {
    PermanentStorage::SetLocalBool("2 tank unlocked", true);
    ChooseControl* screen = Load(Book("1", 100) + Book("2", 300) + Static(600, 400));
    ChooseControlBook *one = Nth<ChooseControlBook>(screen, 0), *two = Nth<ChooseControlBook>(screen, 1);
    Step(2.1f);
    chooser->received.clear();
    MoveTo(320, 330);
    EXPECT_EQ(screen->GetHoveredItem(), two);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Click(320, 330);
    EXPECT_EQ(chooser->received, Lines{"tank 2"});
    EXPECT_EQ(rays->received, Lines{"change alpha to 0.0"});
    EXPECT_EQ(screen->GetActiveItem(), two);
    const Lines played = PlayedSamples();
    EXPECT_EQ(Lines(played.end() - 2, played.end()), (Lines{"click_book", "book_fly_out"}));

    // Busy: no hover change, no click.
    MoveTo(120, 330);
    Click(120, 330);
    EXPECT_EQ(screen->GetHoveredItem(), two);
    EXPECT_EQ(chooser->received, Lines{"tank 2"});
    EXPECT_FALSE(one->IsBusy());

    for (int i = 0; i < 4; ++i) Update(0.25f);  // 1 s: the cover opens after that
    EXPECT_FALSE(two->IsCoverOpen());
    Update(0.25f);
    EXPECT_TRUE(two->IsCoverOpen());
    EXPECT_FLOAT_EQ(two->GetOpenAngle(), 100.0f);  // progress 0.5
    ProbeControl::journal.clear();
    Draw();
    EXPECT_NE(
        std::find(ProbeControl::journal.begin(), ProbeControl::journal.end(), "tank draw"), ProbeControl::journal.end())
        << "the tank view is drawn inside the open cover";
    Update(0.25f);
    EXPECT_FLOAT_EQ(two->GetOpenAngle(), 180.0f);
    Update(0.25f);
    EXPECT_EQ(chooser->received, Lines{"tank 2"});
    Update(0.25f);
    EXPECT_EQ(chooser->received, (Lines{"tank 2", "let exit"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// The hover lifts an unlocked book at 15 units a second up to 5, a locked one at 5 up to 3;
// leaving lowers it at the same speed back to its rest.
TEST_F(ChooseTest, AHoveredBookRisesToItsLimitAndSinksBack) {
    ChooseControl* screen = Load(Book("1", 100) + Book("2", 300));
    Step(2.1f);
    struct Case {
        int x;
        float speed, limit;
    } cases[] = {{120, 15.0f, 5.0f}, {320, 5.0f, 3.0f}};
    for (const Case& c : cases) {
        ChooseControlBook* book = dynamic_cast<ChooseControlBook*>(Nth<ChooseControlBook>(screen, c.x == 120 ? 0 : 1));
        MoveTo(c.x, 330);
        Update(0.1f);
        EXPECT_NEAR(book->GetSample().y, 300.0f + 0.1f * c.speed, 1e-4) << c.x;
        Update(1.0f);
        EXPECT_NEAR(book->GetSample().y, 300.0f + c.limit, 1e-4) << c.x;
        MoveTo(700, 50);
        Update(0.1f);
        EXPECT_NEAR(book->GetSample().y, 300.0f + c.limit - 0.1f * c.speed, 1e-4) << c.x;
        Update(1.0f);
        EXPECT_NEAR(book->GetSample().y, 300.0f, 1e-4) << c.x;
    }
}

// "try unlock" breaks book 2's lock once tank 1 has a cup: four seconds, then the screen
// reports the unlocked book; without a cup nothing happens.
TEST_F(ChooseTest, TryUnlockOpensTheNextTanksBookOnlyAfterACup) {
    for (const char* cup : {"None", "Silver"}) {
        SCOPED_TRACE(cup);
        PermanentStorage::SetLocalString("1 Cup", cup);
        PermanentStorage::SetLocalBool("2 tank unlocked", false);
        ChooseControl* screen = Load(Book("1", 100) + Book("2", 300));
        ChooseControlBook* two = Nth<ChooseControlBook>(screen, 1);
        Step(2.1f);
        chooser->received.clear();
        SendMessage("Choose", "try unlock");
        if (std::string(cup) == "None") {
            EXPECT_EQ(screen->GetActiveItem(), nullptr);
            EXPECT_FALSE(two->IsBusy());
            EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("2 tank unlocked", false));
            Step(4.2f);
            EXPECT_EQ(chooser->received, Lines{});
            continue;
        }
        EXPECT_EQ(screen->GetActiveItem(), two);
        EXPECT_EQ(two->GetMessage(), "unlocking");
        EXPECT_TRUE(PermanentStorage::GetLocalBool("2 tank unlocked"));
        EXPECT_EQ(PlayedSamples().back(), "break_book_lock");
        Step(3.9f);
        EXPECT_EQ(chooser->received, Lines{});
        Step(0.2f);
        EXPECT_EQ(chooser->received, Lines{"book unlocked 2"});
        EXPECT_TRUE(two->IsUnlocked());
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// A click on a locked book shakes it along its lock path; a third of the way in it has its report
// ready, and the screen passes it on when the shake is over.
TEST_F(ChooseTest, ALockedBookShakesAndTheScreenReportsTheClickOnItsLock) {
    ChooseControl* screen = Load(Book("1", 100) + Book("2", 300));
    ChooseControlBook* two = Nth<ChooseControlBook>(screen, 1);
    Step(2.1f);
    chooser->received.clear();
    MoveTo(320, 330);
    Click(320, 330);
    EXPECT_EQ(chooser->received, Lines{}) << "a locked book's click says nothing yet";
    EXPECT_EQ(rays->received, Lines{});
    EXPECT_EQ(PlayedSamples().back(), "blocked_book");
    Step(0.25f);
    EXPECT_EQ(two->GetMessage(), "");
    Step(0.1f);
    EXPECT_EQ(two->GetMessage(), "lock book move finished 2");
    EXPECT_TRUE(two->IsBusy());
    Step(0.6f);
    EXPECT_EQ(chooser->received, Lines{"unlock click 2"});
    EXPECT_NEAR(two->GetSample().x, 300.0f, 1e-3) << "back at its place";
    EXPECT_EQ(screen->GetActiveItem(), nullptr);
}

// A locked book without a lock path of its own has no shake to play: its click is reported at
// the next update and the screen goes on taking clicks (it used to wait on the book for good).
TEST_F(ChooseTest, ALockedBookWithoutALockPathDoesNotHoldTheScreen) {
    ChooseControl* screen = Load(Book("1", 100) + Book("2", 300, "", false));
    ChooseControlBook* two = Nth<ChooseControlBook>(screen, 1);
    Step(2.1f);
    chooser->received.clear();
    MoveTo(320, 330);
    Click(320, 330);
    EXPECT_EQ(PlayedSamples().back(), "blocked_book");
    Update(0.05f);
    EXPECT_EQ(chooser->received, Lines{"unlock click 2"});
    EXPECT_FALSE(two->IsBusy());
    EXPECT_EQ(screen->GetActiveItem(), nullptr);
    MoveTo(120, 330);
    Click(120, 330);
    EXPECT_EQ(chooser->received, (Lines{"unlock click 2", "tank 1"}));
}

// A path with "Silver Gold" serves both cups; the book takes its path from its own tank's cup.
TEST_F(ChooseTest, APathForSilverAndGoldServesBothCups) {
    const std::string withCups = "<spline with='Silver Gold' flyTime='2' openStartTime='1' openTime='0.5'>"
                                 "<key time='1' x='222' y='333' depth='0.5'/></spline>";
    for (const char* cup : {"None", "Silver", "Gold"}) {
        PermanentStorage::SetLocalString("1 Cup", cup);
        ChooseControl* screen = Load(Book("1", 100, withCups));
        ChooseControlBook* book = Nth<ChooseControlBook>(screen, 0);
        EXPECT_EQ(book->GetCurrentPath(), std::string(cup) == "None" ? 0 : 2) << cup;
        EXPECT_FLOAT_EQ(book->GetSample().x, std::string(cup) == "None" ? 400.0f : 222.0f) << cup;
    }
}

// A static picture takes the hover and the click but sends nothing; the click makes it the
// active item until the next update.
TEST_F(ChooseTest, AClickOnAPictureSendsNothing) {
    ChooseControl* screen = Load(Book("1", 100) + Static(600, 400));
    Step(2.1f);
    chooser->received.clear();
    MoveTo(605, 405);
    ChooseControlItem* picture = screen->GetHoveredItem();
    ASSERT_NE(dynamic_cast<ChooseControlStatic*>(picture), nullptr);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    Click(605, 405);
    EXPECT_EQ(screen->GetActiveItem(), picture);
    EXPECT_EQ(chooser->received, Lines{});
    EXPECT_EQ(rays->received, Lines{});
    Update(0.05f);
    EXPECT_EQ(screen->GetActiveItem(), nullptr);
}

// A tooltip shows after the mouse has rested `initial` seconds; moving to another item within
// `reshow` seconds of a shown tooltip shows the next one at once.
TEST_F(ChooseTest, ATooltipShowsAfterARestAndTheNextOneAtOnce) {
    ChooseControl* screen = Load(Book("1", 100) + Static(600, 400, "TipA") + Static(650, 400, "TipB"),
        "<Template templateName='TipA'><Probe name='tipA'/></Template>"
        "<Template templateName='TipB'><Probe name='tipB'/></Template>");
    Step(2.1f);
    MoveTo(605, 405);
    MoveTo(606, 405);  // moving over the items starts the rest again
    EXPECT_TRUE(screen->HasToolTip());
    Update(0.25f);
    EXPECT_EQ(screen->GetToolTipTime(), 0.0f) << "not yet: the mouse rests for 0.5 s first";
    Update(0.3f);
    EXPECT_GT(screen->GetToolTipTime(), 0.0f);
    ProbeControl::journal.clear();
    Draw();
    EXPECT_NE(std::find(ProbeControl::journal.begin(), ProbeControl::journal.end(), "tipA draw"),
        ProbeControl::journal.end());

    MoveTo(607, 405);
    MoveTo(655, 405);
    Update(0.05f);
    EXPECT_GT(screen->GetToolTipTime(), 0.0f) << "moved on within the reshow time: at once";
    ProbeControl::journal.clear();
    Draw();
    EXPECT_NE(std::find(ProbeControl::journal.begin(), ProbeControl::journal.end(), "tipB draw"),
        ProbeControl::journal.end());

    // Off the items the tooltip goes; back on one after longer than the reshow time it waits.
    MoveTo(300, 50);
    EXPECT_FALSE(screen->HasToolTip());
    Step(1.0f);
    MoveTo(605, 405);
    MoveTo(606, 405);
    Update(0.05f);
    EXPECT_EQ(screen->GetToolTipTime(), 0.0f);
}

// The screen builds its tank's piece from a copy with the tank's number in place of `what`.
TEST_F(ChooseTest, TheTanksNumberIsWrittenIntoTheFirstChildrenOfTheCopy) {
    PermanentStorage::SetLocalString("Current Tank", "3");
    LoadScreen("<ControlContainer><ReplaceTextByCurTankControl what='#'><children>"
               "<Probe name='tank#-#'/><Probe name='other#'/></children></ReplaceTextByCurTankControl>"
               "</ControlContainer>");
    ProbeControl::journal.clear();
    Update(0.5f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"other# update 0.50", "tank3-# update 0.50"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace
