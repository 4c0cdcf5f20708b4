/*
 * Tests locale handling: replacing the "[locale]" token in strings, the provider that yields the
 * current locale, filling a whole XML tree, and the engine's provider that reads the stored
 * setting. String cases run on a detached thread with a time limit, so a scan that never ends
 * fails the test instead of hanging it. The locale provider and the tree replacer are process-wide
 * hooks. Each test that installs one resets it to nullptr before it ends, which restores the
 * default "en" locale and the built-in tree walk for later tests.
 */
#include "engine/resources/Locale.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/EngineRegistration.h"
#include "engine/files/DeveloperMode.h"
#include "engine/textures/TextureLookup.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlText.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// One case: the input, the text expected afterwards, whether a replacement is expected, and the
// failed check expected, if any.
struct Replacement {
    std::string text;
    std::string expected;
    // Expected value of the flag that ReplaceParameter sets when it replaced at least one token.
    bool changed;
    const char* report;  // empty: none
};

// Runs the replacement on a thread of its own so that a scan that never ends fails the test
// instead of hanging the suite.
bool ReplaceWithin(std::string& text, bool& changed, std::chrono::seconds limit) {
    // The promise lives in a shared_ptr so that the detached thread still owns it after this
    // function has returned on a timeout.
    auto result = std::make_shared<std::promise<std::pair<std::string, bool>>>();
    auto future = result->get_future();
    // The text is captured by value and the lambda is mutable, so the thread edits its own copy
    // and the caller's string is only written once an answer arrives.
    std::thread([result, text]() mutable {
        bool flag = false;
        Locale::ReplaceParameter(text, "[locale]", "German", flag);
        result->set_value({text, flag});
    }).detach();
    // On a timeout both outputs are left untouched and the caller gets false.
    if (future.wait_for(limit) != std::future_status::ready) return false;
    auto answer = future.get();
    text = answer.first;
    changed = answer.second;
    return true;
}

}  // namespace

TEST(LocaleTest, ReplacesEveryLocaleParameterAndNothingElse) {
    // Malformed brackets are reported once, each with the first failed check, and the whole text
    // stays as it was. For example, "a]b[" fails "openPos < closePos" because the closing bracket
    // comes first.
    const Replacement cases[] = {
        {"gfx/[locale]/x_[locale].png", "gfx/German/x_German.png", true, ""},
        {"a[b]c", "a[b]c", false, ""},
        {"no brackets", "no brackets", false, ""},
        {"[Locale]/[locale ]", "[Locale]/[locale ]", false, ""},
        {"[a[locale]]", "[a[locale]]", false, "openPos != std::string::npos"},
        {"a]b[", "a]b[", false, "openPos < closePos"},
        {"a[b", "a[b", false, "closePos != std::string::npos"},
        {"a]b", "a]b", false, "openPos != std::string::npos"},
        // A malformed path is reported once and left whole: no half-filled path goes on.
        {"x]/[locale].png", "x]/[locale].png", false, "openPos < closePos"},
        {"]][locale]", "]][locale]", false, "openPos < closePos"},
        {"[locale]/a[b", "[locale]/a[b", false, "closePos != std::string::npos"},
        {"a]b]c[", "a]b]c[", false, "openPos < closePos"},
    };
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own capture, so the report counts belong to that case alone.
        CapturedReports reports;
        std::string text = c.text;
        bool changed = false;
        // ASSERT ends the test at the first hanging case, since its thread is still running.
        ASSERT_TRUE(ReplaceWithin(text, changed, std::chrono::seconds(5))) << "the scan does not end";
        EXPECT_EQ(c.expected, text);
        EXPECT_EQ(c.changed, changed);
        // A non-empty report means exactly one report containing that failed condition is
        // expected; otherwise none is.
        if (*c.report) {
            EXPECT_TRUE(reports.Contains(std::string("Assertion failed: ") + c.report)) << reports.Count();
            EXPECT_EQ(1u, reports.Count());
        } else {
            EXPECT_EQ(0u, reports.Count());
        }
    }
}

// Replacing the token with itself must end and report a change. The scan therefore resumes after
// each inserted value, or this call would never return.
TEST(LocaleTest, AnInsertedValueIsNeverScannedAgain) {
    std::string text = "[locale]-[locale]";
    bool changed = false;
    Locale::ReplaceParameter(text, "[locale]", "[locale]", changed);
    EXPECT_EQ("[locale]-[locale]", text);
    EXPECT_TRUE(changed);
}

TEST(LocaleTest, TheCurrentLocaleComesFromTheInstalledProvider) {
    // With no provider installed the locale is "en", and installing nullptr brings that default
    // back.
    EXPECT_EQ("en", GetCurrentLocale());
    SetCurrentLocaleProvider([] { return std::string("German"); });
    EXPECT_EQ("German", GetCurrentLocale());
    SetCurrentLocaleProvider(nullptr);
    EXPECT_EQ("en", GetCurrentLocale());
}

namespace {
// Set by RecordReplacement so the test can check which element, token and value the installed tree
// replacer received.
const XmlElement* seenElement = nullptr;
std::string seenWhat, seenValue;
void RecordReplacement(const ObjectWeakPointer<XmlElement>& where, const std::string& what, const std::string& value) {
    // Keeps the raw address only, for the identity check against the tree root.
    seenElement = where.operator->();
    seenWhat = what;
    seenValue = value;
}
}  // namespace

// Without a replacer, SubstituteLocale fills "[locale]" into attribute values and into the text of
// child elements, and leaves other bracketed names like "[name]" alone.
TEST(LocaleTest, TreesHaveTheLocaleFilledInEverywhere) {
    ObjectSmartPointer<XmlElement> tree(new XmlElement("screen"));
    tree->SetAttribute("path", "gfx/[locale]/bg.png");
    tree->SetAttribute("other", "[name]");
    ObjectSmartPointer<XmlElement> child(new XmlElement("label"));
    child->AddChild(ObjectSmartPointer<XmlNode>(new XmlText("text/[locale].xml")));
    tree->AddChild(child);
    SetCurrentLocaleProvider([] { return std::string("German"); });
    CapturedReports reports;
    Locale::SubstituteLocale(ObjectWeakPointer<XmlElement>(tree));
    EXPECT_EQ("gfx/German/bg.png", tree->GetAttribute("path")->GetValue());
    EXPECT_EQ("[name]", tree->GetAttribute("other")->GetValue());
    EXPECT_EQ("text/German.xml", child->GetText());

    // Once the template library's replacement is installed, trees go through it.
    Locale::SetTreeParameterReplacer(&RecordReplacement);
    // With a replacer installed, SubstituteLocale hands it the root it was given, the "[locale]"
    // token and the current locale.
    Locale::SubstituteLocale(ObjectWeakPointer<XmlElement>(tree));
    // Both hooks are reset before the checks, so later tests start from the defaults whatever
    // these checks find.
    Locale::SetTreeParameterReplacer(nullptr);
    SetCurrentLocaleProvider(nullptr);
    EXPECT_EQ(tree.operator->(), seenElement);
    EXPECT_EQ("[locale]", seenWhat);
    EXPECT_EQ("German", seenValue);
    EXPECT_EQ(0u, reports.Count());
}

// The engine's provider reads the global string "temp:locale" that start-up copies from the
// settings. Reading it leaves the store as it was: a missing name is reported, not stored with
// a made-up value that the rest of the run would then take for the setting.
TEST(LocaleTest, TheEnginesProviderReadsTheStoredLocaleAndStoresNothing) {
    // A storage file with an empty Globals section, so "temp:locale" is undefined at first.
    TempDir dir;
    PermanentStorage::SetStorageFilePath(dir.Write("Storage.xml", "<Storage><Globals/></Storage>"));
    PermanentStorage::SetDefaultFilePath(dir.File("StorageDefault.xml"));
    PermanentStorage::Load();
    // The three resets at the end undo the global providers left installed after this
    // registration.
    RegisterEngineServices();
    {
        CapturedReports reports;
        // Reading a missing name reports it and, as the next check shows, defines nothing in the
        // store.
        GetCurrentLocale();
        EXPECT_TRUE(reports.Contains("String variable temp:locale does not exist"));
        EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("temp:locale"));
        PermanentStorage::SetGlobalString("temp:locale", "German");
        // Once the global is set, the engine's provider returns it as the locale.
        EXPECT_EQ(GetCurrentLocale(), "German");
    }
    // Writes the store back to the temporary storage file before the providers are removed.
    PermanentStorage::Save();
    SetCurrentLocaleProvider(nullptr);
    SetDeveloperModeProvider(nullptr);
    SetTextureLookup(nullptr);
}
