/*
 * Tests PermanentVariableSet, a store of named typed values (int, bool, float, string, XML
 * element) that reports misuse instead of failing. The tests cover retyping, reads that stay right
 * after the set is changed, copied or swapped, reports for missing names, defaults that are
 * stored, and writing to XML and reading back through XmlDocumentRead. They also cover listener
 * holds: a value keeps its listeners until it is replaced, undefined or released, and a listener
 * is notified once its last hold goes. CapturedReports gathers the assertion reports of a test, so
 * counts and check texts can be compared.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/convert/Float.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlOutText.h"
#include "core/object/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Counts its notifications and remembers what the set held when each came.
class CountingListener : public PermanentValueListener {
public:
    // Counts before running the hook, so the hook already sees the new count.
    void OnValueChanged() override {
        ++changes;
        if (onChange) onChange();
    }
    int changes = 0;
    // Optional; an empty function is skipped.
    std::function<void()> onChange;
};

// The tests read GetReferenceCount on this object, and it is 2 after registering on two names and
// 0 once both holds are gone, so it counts holds taken by values, not this smart pointer.
ObjectSmartPointer<CountingListener> MakeListener() {
    return ObjectSmartPointer<CountingListener>(new CountingListener());
}

// AddListener and RemoveListener take a weak pointer to the base type.
ObjectWeakPointer<PermanentValueListener> AsListener(const ObjectSmartPointer<CountingListener>& listener) {
    return ObjectWeakPointer<PermanentValueListener>(listener);
}

// The text the writer gives the children of an element (one per line, tab-indented).
std::string WrittenChildren(const PermanentVariableSet& set) {
    // The root is named Globals, so every expected text starts with "<Globals>".
    ObjectSmartPointer<XmlElement> parent(new XmlElement("Globals"));
    // Write adds one Variable child for each name it writes.
    set.Write(*parent.operator->());
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    // The output puts one child per line with a tab, which the expected strings below spell out.
    parent->Write(ObjectWeakPointer<XmlOutText>(out));
    return out->GetText();
}

// The element parsed from text; the document stays alive with it.
struct ParsedElement {
    // The document owns the parsed tree, so the root returned by operator* is valid only while
    // this object lives.
    explicit ParsedElement(const std::string& text)
        : document(new XmlDocumentRead(text.data(), text.data() + text.size())) {}
    const XmlElement& operator*() const { return *document->GetRoot().operator->(); }
    ObjectSmartPointer<XmlDocumentRead> document;
};

// A setter of another type replaces the value quietly, but a getter of the wrong type fails the
// "_type == INT_TYPE" check.
TEST(PermanentVariableSetTest, ValuesKeepTheirTypeAndASetMayChangeIt) {
    CapturedReports reports;
    PermanentVariableSet set;
    set.SetInt("Money", 7);
    set.SetBool("Sound", true);
    set.SetFloat("Volume", 0.25f);
    set.SetString("Name", "Ann");
    EXPECT_EQ(set.GetInt("Money"), 7);
    EXPECT_TRUE(set.GetBool("Sound"));
    EXPECT_EQ(set.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(set.GetString("Name"), "Ann");

    set.SetString("Money", "lots");
    EXPECT_EQ(set.GetString("Money"), "lots");
    // Retyping through a setter gives no report.
    EXPECT_TRUE(reports.Texts().empty());
    // The result is dropped; only the report is checked.
    set.GetInt("Money");
    EXPECT_EQ(ReportedChecks(reports), Checks({"_type == INT_TYPE"}));
}

// A set remembers where it last found each name, for the reads of every frame. Whatever drops,
// copies or moves its values, every read after answers from the set as it is now (a remembered
// place of a dropped value, or of another set's map, would be read after it was freed).
TEST(PermanentVariableSetTest, ReadsFollowTheValuesThroughEveryChangeOfTheSet) {
    // Each name is read once before the set is returned, so every case starts from a set that has
    // remembered places.
    const auto filled = [](int money) {
        PermanentVariableSet set;
        set.SetInt("Money", money);
        set.SetString("temp:ignoreSpaces", "no");
        // Read, so that the places are remembered before the change.
        EXPECT_EQ(set.GetInt("Money"), money);
        EXPECT_EQ(set.GetString("temp:ignoreSpaces"), "no");
        return set;
    };
    // Each case makes one kind of change; the loop checks that none of them reports anything.
    const struct {
        const char* change;
        std::function<void()> run;
    } cases[] = {
        {"undefined, then read with a default",
            [&] {
                PermanentVariableSet set = filled(7);
                set.Undef("Money");
                EXPECT_FALSE(set.IsNameDefined("Money"));
                // GetIntOrDef on the undefined name gives 3 (and stores it, as a later test
                // shows).
                EXPECT_EQ(set.GetIntOrDef("Money", 3), 3);
                // The other name, read before the Undef, must still be found.
                EXPECT_EQ(set.GetString("temp:ignoreSpaces"), "no");
            }},
        {"another name undefined",
            [&] {
                PermanentVariableSet set = filled(7);
                set.Undef("temp:ignoreSpaces");
                EXPECT_EQ(set.GetInt("Money"), 7);
                // Asking the type of an undefined name gives INVALID_TYPE without a report.
                EXPECT_EQ(set.GetTypeOf("temp:ignoreSpaces"), PermanentValue::INVALID_TYPE);
            }},
        {"cleared",
            [&] {
                PermanentVariableSet set = filled(7);
                set.Clear();
                EXPECT_FALSE(set.IsNameDefined("Money"));
                set.SetInt("Money", 9);
                EXPECT_EQ(set.GetInt("Money"), 9);
            }},
        {"copied, then the original changed and dropped",
            [&] {
                // Kept on the heap so it can be freed while the copy lives on.
                auto original = std::make_unique<PermanentVariableSet>(filled(7));
                PermanentVariableSet copy = *original;
                // The copy is independent: 8 in the original leaves 7 in the copy.
                original->SetInt("Money", 8);
                EXPECT_EQ(copy.GetInt("Money"), 7);
                // Frees the original, so the copy must not read through the original's map.
                original.reset();
                EXPECT_EQ(copy.GetInt("Money"), 7);
                copy.Undef("Money");
                EXPECT_FALSE(copy.IsNameDefined("Money"));
            }},
        {"assigned over a set with read values",
            [&] {
                PermanentVariableSet target = filled(1);
                {
                    // The source leaves scope before target is read, so target may keep nothing of
                    // it.
                    const PermanentVariableSet source = filled(5);
                    target = source;
                }
                EXPECT_EQ(target.GetInt("Money"), 5);
                target.SetInt("Money", 6);
                EXPECT_EQ(target.GetInt("Money"), 6);
            }},
        {"swapped with another set",
            [&] {
                PermanentVariableSet a = filled(1);
                // b is on the heap so it can be freed after the swap, while a holds b's former
                // values.
                auto b = std::make_unique<PermanentVariableSet>(filled(2));
                std::swap(a, *b);
                EXPECT_EQ(a.GetInt("Money"), 2);
                EXPECT_EQ(b->GetInt("Money"), 1);
                b.reset();
                EXPECT_EQ(a.GetInt("Money"), 2);
                a.Undef("Money");
                EXPECT_FALSE(a.IsNameDefined("Money"));
            }},
    };
    for (const auto& c : cases) {
        // Failures are labelled with the case name.
        SCOPED_TRACE(c.change);
        // A fresh capture for each case keeps one case's reports out of the next.
        CapturedReports reports;
        c.run();
        EXPECT_TRUE(reports.Texts().empty());
    }
}

// Each getter without a default reports once, with a text starting "Error: <kind> variable <name>
// does not exist", returns 0, false, empty or NULL, and stores nothing.
TEST(PermanentVariableSetTest, MissingNamesAreReportedWithTheirKindAndGiveNeutralValues) {
    struct Case {
        const char* text;
        std::function<bool(PermanentVariableSet&)> getsNeutral;
    };
    const Case cases[] = {
        {"Error: Int variable MaxHints does not exist",
            [](PermanentVariableSet& s) { return s.GetInt("MaxHints") == 0; }},
        {"Error: Bool variable MaxHints does not exist",
            [](PermanentVariableSet& s) { return !s.GetBool("MaxHints"); }},
        {"Error: Float variable MaxHints does not exist",
            [](PermanentVariableSet& s) { return s.GetFloat("MaxHints") == 0.0f; }},
        {"Error: String variable MaxHints does not exist",
            [](PermanentVariableSet& s) { return s.GetString("MaxHints").empty(); }},
        {"Error: XML variable MaxHints does not exist",
            [](PermanentVariableSet& s) { return s.GetXml("MaxHints") == NULL; }},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        PermanentVariableSet set;
        EXPECT_TRUE(c.getsNeutral(set)) << c.text;
        ASSERT_EQ(reports.Count(), 1u) << c.text;
        // rfind(text, 0) == 0 holds only when the report begins with the text.
        EXPECT_EQ(reports.Texts()[0].rfind(c.text, 0), 0u) << reports.Texts()[0];
        EXPECT_FALSE(set.IsNameDefined("MaxHints"));
    }
    CapturedReports reports;
    PermanentVariableSet set;
    // While an AssertionCatchScope is active, the same failure is thrown as
    // AssertionFailedException.
    AssertionCatchScope scope;
    EXPECT_THROW(set.GetInt("MaxHints"), AssertionFailedException);
}

// A getter with a default stores it only if the name is missing; a stored value wins and stays.
TEST(PermanentVariableSetTest, GettersWithADefaultStoreItOnlyWhenMissing) {
    PermanentVariableSet set;
    EXPECT_EQ(set.GetIntOrDef("X", 5), 5);
    // The default 5 is now written as a stored int.
    EXPECT_EQ(WrittenChildren(set), "<Globals>\n\t<Variable name=\"X\" type=\"int\" value=\"5\"/>\n</Globals>");
    set.SetInt("X", 7);
    EXPECT_EQ(set.GetIntOrDef("X", 5), 7);
    EXPECT_EQ(set.GetInt("X"), 7);

    // Even a false default is stored, so B becomes defined.
    EXPECT_FALSE(set.GetBoolOrDef("B", false));
    EXPECT_EQ(set.GetFloatOrDef("F", 1.5f), 1.5f);
    EXPECT_EQ(set.GetStringOrDef("S", "none"), "none");
    EXPECT_TRUE(set.IsNameDefined("B"));
    EXPECT_EQ(set.GetFloat("F"), 1.5f);
    EXPECT_EQ(set.GetString("S"), "none");

    // A default that never equals itself is stored all the same, and the check says so.
    CapturedReports reports;
    // NaN is stored, but the check comparing the stored value with the default fails because NaN
    // never equals NaN, giving exactly one report.
    EXPECT_TRUE(std::isnan(set.GetFloatOrDef("N", std::nanf(""))));
    EXPECT_EQ(ReportedChecks(reports), Checks({"i->second.GetFloat() == defaultValue"}));
    EXPECT_TRUE(set.IsNameDefined("N"));

    // The xml default is stored by pointer: the caller's element itself.
    ObjectSmartPointer<XmlElement> tank(new XmlElement("Tank"));
    // Returns the stored pointer, which is the caller's element itself, not a copy.
    ObjectWeakPointer<XmlElement> stored = set.GetXmlOrDef("T", tank);
    EXPECT_EQ(stored.operator->(), tank.operator->());
}

// Names are written in byte order: "" first, then "10 Cup" before "2 Cup" because '1' < '2', upper
// case before lower, and the name whose bytes start at 0xC3 last. Only a name starting exactly
// "temp:" is left out; "temp", "Temp:x" and "tempo" are written.
TEST(PermanentVariableSetTest, WritesInByteOrderAndLeavesOutOnlyTempColonNames) {
    PermanentVariableSet set;
    for (const char* name :
        {"a", "Z", "2 Cup", "10 Cup", "\xC3\xA9t\xC3\xA9", "temp:ScreensaverMode", "temp", "Temp:x", "tempo", ""}) {
        set.SetInt(name, 1);
    }
    std::string expected = "<Globals>";
    for (const char* name : {"", "10 Cup", "2 Cup", "Temp:x", "Z", "a", "temp", "tempo", "\xC3\xA9t\xC3\xA9"}) {
        expected += std::string("\n\t<Variable name=\"") + name + "\" type=\"int\" value=\"1\"/>";
    }
    expected += "\n</Globals>";
    EXPECT_EQ(WrittenChildren(set), expected);
    // Left out of the text but still held by the set.
    EXPECT_TRUE(set.IsNameDefined("temp:ScreensaverMode"));
}

// A float is written as seven-digit scientific text, then "/0x" and its bits, but Read uses only
// the decimal part. In the second case the bits differ from 1.0 only in the last bit, so
// "1.000000e+000" reads back as 0x3F800000.
TEST(PermanentVariableSetTest, FloatsAreWrittenExactlyAndReadThroughTheirDecimalPart) {
    struct Case {
        int bits;
        const char* written;
        int readBits;
    };
    const Case cases[] = {
        {0x3DCCCCCD, "1.000000e-001/0x3DCCCCCD", 0x3DCCCCCD},  // 0.1 survives
        {0x3F800001, "1.000000e+000/0x3F800001", 0x3F800000},  // seven digits cannot hold it
        {static_cast<int>(0xC2F70000), "-1.235000e+002/0xC2F70000", static_cast<int>(0xC2F70000)},
    };
    for (const Case& c : cases) {
        PermanentVariableSet set;
        // Builds the exact float from its bit pattern.
        set.SetFloat("F", Float::FromBits(c.bits));
        const std::string text = WrittenChildren(set);
        EXPECT_NE(text.find(std::string("value=\"") + c.written + "\""), std::string::npos) << text;
        ParsedElement parsed(text);
        PermanentVariableSet back;
        back.Read(*parsed);
        // Bit patterns are compared, so equality is exact.
        EXPECT_EQ(Float::Bits(back.GetFloat("F")), c.readBits) << c.written;
    }
}

TEST(PermanentVariableSetTest, EveryKindSurvivesWriteAndRead) {
    PermanentVariableSet set;
    set.SetInt("i", -42);
    set.SetBool("b", true);
    set.SetFloat("f", 0.5f);
    set.SetString("s", "a <b> & \"c\"");
    // The source uses two-space indents, which the written copy will not keep.
    ParsedElement tank("<Tank size=\"3\">\n  <Fish kind=\"gold\">Goldie</Fish>\n  <Plant/>\n</Tank>");
    set.SetXml("x", ObjectSmartPointer<XmlElement>(new XmlElement(&*tank)));

    const std::string text = WrittenChildren(set);
    ParsedElement parsed(text);
    PermanentVariableSet back;
    back.Read(*parsed);
    EXPECT_EQ(back.GetInt("i"), -42);
    EXPECT_TRUE(back.GetBool("b"));
    EXPECT_EQ(back.GetFloat("f"), 0.5f);
    // The text with <, >, & and quotes survives escaping on write and unescaping on read.
    EXPECT_EQ(back.GetString("s"), "a <b> & \"c\"");
    // A deep copy without the spacing between elements.
    EXPECT_EQ(WrittenChildren(back), text);
    ObjectWeakPointer<XmlElement> x = back.GetXml("x");
    ASSERT_TRUE(x != NULL);
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    x->Write(ObjectWeakPointer<XmlOutText>(out));
    // Written again with tabs, so the original spacing is not kept.
    EXPECT_EQ(out->GetText(), "<Tank size=\"3\">\n\t<Fish kind=\"gold\">Goldie</Fish>\n\t<Plant/>\n</Tank>");
    EXPECT_NE(text.find("<Variable name=\"i\" type=\"int\" value=\"-42\"/>"), std::string::npos);

    // No element to store: refused, so nothing unreadable reaches a file.
    CapturedReports reports;
    // A null element fails "value != NULL" and changes nothing: x keeps its element, y is never
    // made, and the written text is unchanged.
    back.SetXml("x", nullptr);
    back.SetXml("y", nullptr);
    EXPECT_EQ(ReportedChecks(reports), Checks({"value != NULL", "value != NULL"}));
    EXPECT_FALSE(back.IsNameDefined("y"));
    EXPECT_EQ(WrittenChildren(back), text);
}

// A variable that does not read is left out whole (never stored as a made-up value), reported
// with its owner and name; the first of two of one name stays, and so does a value the set had.
TEST(PermanentVariableSetTest, ReadAddsToTheSetAndReportsBrokenVariables) {
    struct Case {
        std::string variables;
        std::vector<std::string> fragments;  // one report each, in order
        const char* written;                 // what the set holds afterwards
    };
    // Ending shared by the reports of variables that do not read.
    const char* const unread = ") does not read; the variable keeps its default";
    // An empty fragment matches any report, so it only counts. A second Variable of the same name
    // is reported and ignored even when its type is bad. A name the set already holds keeps its
    // old value. A string one byte longer than kMaxStringBytes (65537) is refused.
    const Case cases[] = {
        {"<Variable name=\"a\" type=\"int\" value=\"3\"/><Value name=\"b\" type=\"int\" value=\"4\"/>",
            {"An element \"Value\" of the globals is no variable with a name and is left out"},
            "\n\t<Variable name=\"a\" type=\"int\" value=\"3\"/>"},
        {"<Variable name=\"a\" type=\"double\" value=\"3\"/>",
            {"", std::string("The stored variable \"a\" of the globals (type \"double\", value \"3\"") + unread}, ""},
        {"<Variable name=\"a\" type=\"bool\" value=\"yes\"/>",
            {"", std::string("The stored variable \"a\" of the globals (type \"bool\", value \"yes\"") + unread}, ""},
        {"<Variable name=\"a\" type=\"xml\"/>", {"", std::string("(type \"xml\", value \"\"") + unread}, ""},
        {"<Variable name=\"a\" type=\"int\" value=\"3\"/><Variable name=\"a\" type=\"int\" value=\"4\"/>",
            {"The stored variable \"a\" of the globals is stored twice; the first is kept"},
            "\n\t<Variable name=\"a\" type=\"int\" value=\"3\"/>"},
        {"<Variable name=\"a\" type=\"int\" value=\"3\"/><Variable name=\"a\" type=\"double\" value=\"4\"/>",
            {"The stored variable \"a\" of the globals is stored twice; the first is kept"},
            "\n\t<Variable name=\"a\" type=\"int\" value=\"3\"/>"},
        {"<Variable name=\"kept\" type=\"xml\"/>", {"The stored variable \"kept\" of the globals is stored twice"}, ""},
        {"<Variable name=\"big\" type=\"string\" value=\"" +
                std::string(PermanentVariableSet::kMaxStringBytes + 1, 'b') + "\"/>",
            {"holds 65537 bytes, more than the 65536 a stored text may hold; the variable keeps its default"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variables.substr(0, 120));
        CapturedReports reports;
        ParsedElement parsed(std::string("<Globals>") + c.variables + "</Globals>");
        PermanentVariableSet set;
        // "kept" is set first, so every case also checks that Read adds to the set without
        // clearing it.
        set.SetInt("kept", 1);
        // The second argument names the owner that the report texts quote ("the globals").
        set.Read(*parsed, "the globals");
        // The count must match exactly; on failure all texts are printed.
        ASSERT_EQ(reports.Count(), c.fragments.size()) << ::testing::PrintToString(reports.Texts());
        for (size_t i = 0; i < c.fragments.size(); ++i)
            EXPECT_NE(reports.Texts()[i].find(c.fragments[i]), std::string::npos) << reports.Texts()[i].substr(0, 300);
        std::string expected =
            std::string("<Globals>") + c.written + "\n\t<Variable name=\"kept\" type=\"int\" value=\"1\"/>\n</Globals>";
        EXPECT_EQ(WrittenChildren(set), expected);
    }
    // An attribute the reader needs is missing: reported by the element's getter.
    CapturedReports reports;
    // The type attribute is missing.
    ParsedElement parsed("<Globals><Variable name=\"a\" value=\"3\"/></Globals>");
    PermanentVariableSet set;
    set.Read(*parsed);
    // Only "at least one" is checked, because the getter's report count is not fixed here.
    EXPECT_GE(reports.Count(), 1u);
    EXPECT_FALSE(set.IsNameDefined("a"));
}

// The listener is held by two names. Replacing Money, even with an equal value, or undefining it
// drops Money's hold without notifying. The notification comes only when the last hold goes.
// ReleaseAllListeners drops both holds and notifies once.
TEST(PermanentVariableSetTest, ReplacingOrRemovingAValueReleasesItsListeners) {
    struct Case {
        const char* what;
        std::function<void(PermanentVariableSet&)> change;
    };
    const Case cases[] = {
        {"set to an equal value", [](PermanentVariableSet& s) { s.SetInt("Money", 5); }},
        {"set to another type", [](PermanentVariableSet& s) { s.SetString("Money", "5"); }},
        {"undefined", [](PermanentVariableSet& s) { s.Undef("Money"); }},
        {"released", [](PermanentVariableSet& s) { s.ReleaseAllListeners(); }},
    };
    for (const Case& c : cases) {
        PermanentVariableSet set;
        set.SetInt("Money", 5);
        set.SetInt("Other", 1);
        ObjectSmartPointer<CountingListener> listener = MakeListener();
        set.AddListener("Money", AsListener(listener));
        set.AddListener("Other", AsListener(listener));
        // One hold per name.
        EXPECT_EQ(listener->GetReferenceCount(), 2) << c.what;
        c.change(set);
        // Still held by Other: no notification yet.
        EXPECT_EQ(listener->GetReferenceCount(), c.what == std::string("released") ? 0 : 1) << c.what;
        if (c.what != std::string("released")) {
            EXPECT_EQ(listener->changes, 0) << c.what;
            // Changing Other drops the last hold, which brings the single notification.
            set.SetInt("Other", 2);
        }
        EXPECT_EQ(listener->changes, 1) << c.what;
        EXPECT_EQ(listener->GetReferenceCount(), 0) << c.what;
    }
}

// A notification runs after the set has changed: it sees the new value, and after Undef the name
// is already gone.
TEST(PermanentVariableSetTest, ANotifiedListenerAlreadySeesTheNewValue) {
    PermanentVariableSet set;
    set.SetInt("Money", 5);
    ObjectSmartPointer<CountingListener> listener = MakeListener();
    int seen = 0;
    bool definedAfterUndef = true;
    listener->onChange = [&] {
        if (set.IsNameDefined("Money"))
            seen = set.GetInt("Money");
        else
            definedAfterUndef = false;
    };
    // With one hold, SetInt releases it and notifies at once.
    set.AddListener("Money", AsListener(listener));
    set.SetInt("Money", 9);
    EXPECT_EQ(seen, 9);
    // The notification dropped the hold, so the listener is registered again.
    set.AddListener("Money", AsListener(listener));
    set.Undef("Money");
    EXPECT_FALSE(definedAfterUndef);
}

// The checks arrive in this order. A second add to the same name fails the first check and keeps
// one hold. Adding to and undefining the missing "Nothing" each fail "i != _variables.end()". The
// first remove drops the last hold and notifies. The second remove fails the erase check.
TEST(PermanentVariableSetTest, ListenerBookkeepingMistakesAreReported) {
    CapturedReports reports;
    PermanentVariableSet set;
    set.SetInt("Money", 5);
    ObjectSmartPointer<CountingListener> listener = MakeListener();
    set.AddListener("Money", AsListener(listener));
    set.AddListener("Money", AsListener(listener));
    EXPECT_EQ(listener->GetReferenceCount(), 1);
    set.AddListener("Nothing", AsListener(listener));
    set.Undef("Nothing");
    set.RemoveListener("Money", AsListener(listener));
    EXPECT_EQ(listener->changes, 1);
    set.RemoveListener("Money", AsListener(listener));
    EXPECT_EQ(ReportedChecks(reports), Checks({"_listeners.find(listener) == _listeners.end()", "i != _variables.end()",
                                           "i != _variables.end()", "_listeners.erase(listener) == 1"}));
    EXPECT_EQ(listener->GetReferenceCount(), 0);
    // Releasing a set whose values hold nobody does nothing.
    const int changes = listener->changes;
    set.ReleaseAllListeners();
    EXPECT_EQ(listener->changes, changes);
}

// A listener that dies while a value still holds it is a fault of its owner; the value must
// still never call into the dead object when it lets it go.
TEST(PermanentVariableSetTest, AListenerDestroyedWhileHeldIsReportedAndNeverCalledAgain) {
    CapturedReports reports;
    PermanentVariableSet set;
    set.SetInt("Money", 5);
    ObjectSmartPointer<CountingListener> listener = MakeListener();
    set.AddListener("Money", AsListener(listener));
    // Drops the only owner, destroying the listener while Money still holds it.
    listener = nullptr;
    EXPECT_EQ(ReportedChecks(reports), Checks({"_referenceCount == 0"}));
    reports.Clear();
    // Replacing Money releases the hold without calling the dead listener; the value is still set.
    set.SetInt("Money", 6);
    EXPECT_EQ(set.GetInt("Money"), 6);
    EXPECT_GE(reports.Count(), 1u);  // the holder finds its listener gone
}

}  // namespace
