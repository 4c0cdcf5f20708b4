/*
 * Tests the variable objects over PermanentStorage. PermanentVariable and PermanentVariableOrDef
 * bind a name in the global or active player's local scope, cache the value on read and register
 * as a listener, so a store change releases them and IsChanged turns true. A reference count of 1
 * means registered with the stored value, and 0 means released. The tests also cover
 * PermanentGlobalLocalVariable, which keeps both scopes equal, SimpleVariable and
 * IntImageVariable. The StorageTest fixture provides LoadEmpty, LoadFrom and reports.
 */
#include "core/storage/IntImageVariable.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/SimpleVariable.h"
#include "core/object/ObjectTestSupport.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace PS = PermanentStorage;

namespace {

// Wraps a new object in a smart pointer, deducing its type.
template <class V>
ObjectSmartPointer<V> Make(V* variable) {
    return ObjectSmartPointer<V>(variable);
}

// Empty globals, Ann with Money 10, Bob with nothing, and Ann active.
const char* const kAnnAndBob = "<Storage><Globals/>"
                               "<Player name=\"Ann\"><Variable name=\"Money\" type=\"int\" value=\"10\"/></Player>"
                               "<Player name=\"Bob\"/>"
                               "<ActivePlayer name=\"Ann\"/></Storage>";

TEST_F(StorageTest, ABoundVariableReadsTheStoreOncePerChange) {
    LoadEmpty();
    auto money = Make(new PermanentVariableOrDef<Global, int>("Money", 0));
    EXPECT_FALSE(PS::IsGlobalNameDefined("Money"));  // building it touches nothing
    // A new variable counts as changed until its first read.
    EXPECT_TRUE(money->IsChanged());
    EXPECT_EQ(money->GetValue(), 0);
    // The read stored the default 0.
    EXPECT_EQ(PS::GetGlobalInt("Money"), 0);
    EXPECT_FALSE(money->IsChanged());
    // The read registered the variable with the stored value.
    EXPECT_EQ(money->GetReferenceCount(), 1);

    // A script sets it: stale until read again.
    PS::SetGlobalInt("Money", 5);
    // The store change released the hold.
    EXPECT_EQ(money->GetReferenceCount(), 0);
    EXPECT_TRUE(money->IsChanged());
    EXPECT_EQ(money->GetValue(), 5);
    EXPECT_FALSE(money->IsChanged());

    // The same value again: the poll finds it equal and registers again without a read.
    PS::SetGlobalInt("Money", 5);
    EXPECT_FALSE(money->IsChanged());
    EXPECT_EQ(money->GetReferenceCount(), 1);

    // Undefined: the default comes back and is stored.
    PS::UndefGlobalName("Money");
    EXPECT_TRUE(money->IsChanged());
    EXPECT_EQ(money->GetValue(), 0);
    // The default was stored again.
    EXPECT_TRUE(PS::IsGlobalNameDefined("Money"));
}

TEST_F(StorageTest, SettingAnEqualValueWritesNothing) {
    LoadEmpty();
    PS::SetGlobalInt("Money", 5);
    auto money = Make(new PermanentVariable<Global, int>("Money"));
    auto watcher = Make(new PermanentVariable<Global, int>("Money"));
    EXPECT_EQ(money->GetValue(), 5);
    EXPECT_EQ(watcher->GetValue(), 5);
    // Equal to the cache, so nothing is stored and the watcher keeps its hold.
    money->SetValue(5);
    EXPECT_EQ(watcher->GetReferenceCount(), 1);  // nothing was stored: the watcher kept its cache
    money->SetValue(6);
    EXPECT_EQ(watcher->GetReferenceCount(), 0);
    // The store change also released the setter's own hold.
    EXPECT_TRUE(money->IsChanged());
    EXPECT_EQ(money->GetValue(), 6);
    EXPECT_EQ(watcher->GetValue(), 6);
    EXPECT_EQ(PS::GetGlobalInt("Money"), 6);
}

// Local reads the active player, so Money is Ann's 10.
TEST_F(StorageTest, EveryTypeAndScopeReachesItsOwnStoredValue) {
    LoadFrom(kAnnAndBob);
    PS::SetGlobalFloat("Music Volume", 0.5f);
    auto volume = Make(new PermanentVariable<Global, float>("Music Volume"));
    auto flag = Make(new PermanentVariableOrDef<Local, bool>("isCustom", true));
    auto name = Make(new PermanentVariableOrDef<Global, std::string>("Name", "Ann"));
    auto money = Make(new PermanentVariable<Local, int>("Money"));
    EXPECT_EQ(volume->GetValue(), 0.5f);
    EXPECT_TRUE(flag->GetValue());
    EXPECT_EQ(name->GetValue(), "Ann");
    EXPECT_EQ(money->GetValue(), 10);
    volume->SetValue(0.25f);
    flag->SetValue(false);
    name->SetValue("Bob");
    money->SetValue(11);
    EXPECT_EQ(PS::GetGlobalFloat("Music Volume"), 0.25f);
    EXPECT_FALSE(PS::GetLocalBool("isCustom"));
    EXPECT_EQ(PS::GetGlobalString("Name"), "Bob");
    EXPECT_EQ(PS::GetLocalInt("Money"), 11);
    // The local name never reaches the globals.
    EXPECT_FALSE(PS::IsGlobalNameDefined("isCustom"));
}

// A control polls its variable every frame; a missing value is worth one report, not one a frame.
TEST_F(StorageTest, AVariableOfAMissingValueReportsItOnceAndShowsItOnceCreated) {
    LoadEmpty();
    auto hints = Make(new PermanentVariable<Global, int>("MaxHints"));
    // Polls as a control does: reads when changed, then reads again.
    const auto pollFrames = [&] {
        for (int frame = 0; frame < 5; ++frame) {
            if (hints->IsChanged()) hints->GetValue();
            hints->GetValue();
        }
    };
    EXPECT_EQ(hints->GetValue(), 0);
    pollFrames();
    EXPECT_FALSE(hints->IsChanged());
    EXPECT_EQ(
        ReportedChecks(reports), Checks({"Error: Int variable MaxHints does not exist", "i != _variables.end()"}));
    reports.Clear();
    // Not registered, so not cached: once a script creates the value the variable shows it.
    PS::SetGlobalInt("MaxHints", 3);
    EXPECT_TRUE(hints->IsChanged());
    EXPECT_EQ(hints->GetValue(), 3);
    // Reading the created value registered it.
    EXPECT_EQ(hints->GetReferenceCount(), 1);

    // Undefined while cached: reported as it is found missing, then quiet again.
    PS::UndefGlobalName("MaxHints");
    pollFrames();
    EXPECT_EQ(ReportedChecks(reports), Checks({"Error: Int variable MaxHints does not exist",
                                           "Error: Int variable MaxHints does not exist", "i != _variables.end()"}));
    reports.Clear();
    EXPECT_EQ(hints->GetValue(), 0);  // what the store's getter gave for the missing value
    hints->SetValue(4);
    EXPECT_TRUE(hints->IsChanged());
    EXPECT_EQ(hints->GetValue(), 4);
}

// Switching player releases the holds of local variables that were read, so they read again;
// global ones keep theirs.
TEST_F(StorageTest, SwitchingPlayerMakesEveryReadLocalVariableReadAgain) {
    LoadFrom(kAnnAndBob);
    auto money = Make(new PermanentVariableOrDef<Local, int>("Money", 100));
    auto unread = Make(new PermanentVariableOrDef<Local, int>("Stars", 0));
    auto global = Make(new PermanentVariableOrDef<Global, int>("Plays", 1));
    EXPECT_EQ(money->GetValue(), 10);
    EXPECT_EQ(global->GetValue(), 1);

    PS::SetActivePlayer("Bob");
    EXPECT_TRUE(money->IsChanged());
    EXPECT_FALSE(global->IsChanged());
    EXPECT_EQ(money->GetValue(), 100);  // Bob had none: the default is his now
    EXPECT_EQ(PS::GetLocalInt("Money"), 100);
    // Stars was never read, so Bob got no stored default.
    EXPECT_FALSE(PS::IsLocalNameDefined("Stars"));

    PS::SetActivePlayer("Ann");
    EXPECT_EQ(money->GetValue(), 10);
    // A variable whose value was released for the switch unregisters nothing when it dies;
    // one still cached unregisters itself.
    PS::SetActivePlayer("Bob");
    money = nullptr;
    unread = nullptr;
    global = nullptr;
    EXPECT_TRUE(reports.Texts().empty());
}

// When both scopes hold the name and differ, the player's value wins and is copied to the global
// one. A player without the value takes the global one.
TEST_F(StorageTest, GlobalLocalVariableKeepsBothScopesEqualWithThePlayerWinning) {
    struct Case {
        const char* what;
        bool global;
        const char* playerValue;  // nullptr: the player has none
        bool expected;
    };
    const Case cases[] = {
        {"a new player takes the global value", true, nullptr, true},
        {"the player's value wins", true, "false", false},
        {"equal values stay", false, "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string player = "<Player name=\"Ann\">";
        if (c.playerValue)
            player += std::string("<Variable name=\"isFullScreen\" type=\"bool\" value=\"") + c.playerValue + "\"/>";
        LoadFrom(std::string("<Storage><Globals><Variable name=\"isFullScreen\" type=\"bool\" value=\"") +
                 (c.global ? "true" : "false") + "\"/></Globals>" + player +
                 "</Player><ActivePlayer name=\"Ann\"/></Storage>");
        auto fullScreen = Make(new PermanentGlobalLocalVariable<bool>("isFullScreen"));
        EXPECT_TRUE(fullScreen->IsChanged());
        EXPECT_EQ(fullScreen->GetValue(), c.expected);
        EXPECT_EQ(PS::GetGlobalBool("isFullScreen"), c.expected);
        EXPECT_EQ(PS::GetLocalBool("isFullScreen"), c.expected);
        EXPECT_FALSE(fullScreen->IsChanged());
        fullScreen = nullptr;
        PS::Save();
    }
}

// SetValue writes both scopes. Switching to Bob copies his 0.25 into the globals. After
// CreatePlayer("Cid"), the variable and the local value both read 0.25.
TEST_F(StorageTest, GlobalLocalVariableSetsBothAndFollowsThePlayer) {
    LoadFrom(
        "<Storage><Globals><Variable name=\"Sound Volume\" type=\"float\" value=\"1.0\"/></Globals>"
        "<Player name=\"Ann\"/><Player name=\"Bob\"><Variable name=\"Sound Volume\" type=\"float\" value=\"0.25\"/>"
        "</Player><ActivePlayer name=\"Ann\"/></Storage>");
    auto volume = Make(new PermanentGlobalLocalVariable<float>("Sound Volume"));
    EXPECT_EQ(volume->GetValue(), 1.0f);
    volume->SetValue(0.5f);
    EXPECT_EQ(PS::GetLocalFloat("Sound Volume"), 0.5f);
    EXPECT_EQ(PS::GetGlobalFloat("Sound Volume"), 0.5f);
    EXPECT_TRUE(volume->IsChanged());
    EXPECT_EQ(volume->GetValue(), 0.5f);

    PS::SetActivePlayer("Bob");
    EXPECT_TRUE(volume->IsChanged());
    EXPECT_EQ(volume->GetValue(), 0.25f);
    EXPECT_EQ(PS::GetGlobalFloat("Sound Volume"), 0.25f);
    PS::CreatePlayer("Cid");
    EXPECT_EQ(volume->GetValue(), 0.25f);
    EXPECT_EQ(PS::GetLocalFloat("Sound Volume"), 0.25f);
}

// Changed until read; setting an equal value leaves it unchanged.
TEST(SimpleVariableTest, ReportsAChangeUntilRead) {
    auto count = Make(new SimpleVariable<int>(3));
    EXPECT_TRUE(count->IsChanged());
    EXPECT_EQ(count->GetValue(), 3);
    EXPECT_FALSE(count->IsChanged());
    count->SetValue(3);
    EXPECT_FALSE(count->IsChanged());
    count->SetValue(4);
    EXPECT_TRUE(count->IsChanged());
    EXPECT_EQ(count->GetValue(), 4);
}

// Shows the inner int as decimal text and parses text back into it; "x" gives 0.
TEST(IntImageVariableTest, ShowsAndTakesDecimalText) {
    auto inner = Make(new SimpleVariable<int>(-12));
    auto image = Make(new IntImageVariable(ObjectSmartPointer<Variable<int>>(inner)));
    EXPECT_TRUE(image->IsChanged());
    EXPECT_EQ(image->GetValue(), "-12");
    EXPECT_FALSE(image->IsChanged());
    image->SetValue("7");
    EXPECT_TRUE(image->IsChanged());
    EXPECT_EQ(inner->GetValue(), 7);
    image->SetValue("x");
    EXPECT_EQ(image->GetValue(), "0");
}

}  // namespace
