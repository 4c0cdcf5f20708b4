/*
 * Checks UsingPointer, a holder that starts using its target when it takes it and stops when it
 * lets go, and SimpleSmartPointer, whose copies share one object and delete it once. The file-wide
 * calls log records every start, stop, use and release in order, so tests compare exact sequences.
 * UsingTraits picks which pair of operations a family gets: Counted gets AddUser and RemoveUser,
 * and any Uploadable type gets Use and Release. Failed checks are caught by CapturedReports and
 * compared by their condition text.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/SimpleSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/object/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Shared by every test here, so SetUp and each table case clear it before their comparisons.
std::vector<std::string> calls;

// A resource that counts its users the AddUser / RemoveUser way.
class Counted : public Interface {
public:
    explicit Counted(std::string name) : name(std::move(name)) {}
    void AddUser() {
        calls.push_back("start " + name);
        ++users;
    }
    void RemoveUser() {
        calls.push_back("stop " + name);
        --users;
    }
    std::string name;
    // Net count of AddUser minus RemoveUser calls; tests expect it back at 0 once every holder has
    // gone.
    int users = 0;
};

// A family with other operations, as textures have.
class Uploadable : public Interface {
public:
    void Use() { calls.push_back("use"); }
    void Release() { calls.push_back("release"); }
};
class UploadableKind : public Uploadable {};

}  // namespace

// Any type derived from Uploadable, UploadableKind included, gets Use and Release instead of the
// AddUser and RemoveUser pair that Counted relies on.
template <class T>
struct UsingTraits<T, std::enable_if_t<std::is_base_of<Uploadable, T>::value>> {
    static void StartUsing(T& target) { target.Use(); }
    static void StopUsing(T& target) { target.Release(); }
};

namespace {

// Google Test builds a new fixture for each test, so a and b start with no users every time.
class UsingPointerTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    ObjectSmartPointer<Counted> a{new Counted("A")};
    ObjectSmartPointer<Counted> b{new Counted("B")};
};

}  // namespace

TEST_F(UsingPointerTest, EveryHolderIsOneUser) {
    {
        UsingPointer<Counted> empty;
        // An empty smart pointer gives an empty holder that starts nothing and, on leaving, stops
        // nothing.
        UsingPointer<Counted> fromEmpty = ObjectSmartPointer<Counted>();
        EXPECT_TRUE(empty == NULL);
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_TRUE(calls.empty());
    {
        UsingPointer<Counted> first = a;
        // A weak pointer works as a source too; each holder counts as one user, so a->users is 2.
        UsingPointer<Counted> second{ObjectWeakPointer<Counted>(a)};
        EXPECT_TRUE(first != NULL);
        EXPECT_EQ(a->users, 2);
        {
            UsingPointer<Counted> third = first;
            EXPECT_EQ(a->users, 3);
        }
        EXPECT_EQ(a->users, 2);
    }
    EXPECT_EQ(a->users, 0);
    // After the holders have gone, a has no weak link left from them.
    EXPECT_EQ(a->GetLinkInfo()->_weakLinkCount, 0);
}

TEST_F(UsingPointerTest, ReassignmentStopsTheOldTargetBeforeStartingTheNew) {
    struct Case {
        const char* name;
        bool toB;  // otherwise to A again, or to empty
        bool toEmpty;
        std::vector<std::string> expected;
    };
    // Assigning the target a holder already has logs nothing more, and a change of target logs the
    // stop of A before the start of B.
    const Case cases[] = {
        {"same target", false, false, {"start A"}},
        {"other target", true, false, {"start A", "stop A", "start B"}},
        {"empty", false, true, {"start A", "stop A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        {
            // In every case this logs "start A" first.
            UsingPointer<Counted> p = a;
            if (c.toEmpty)
                p = ObjectWeakPointer<Counted>();
            else
                p = c.toB ? b : a;
            EXPECT_EQ(calls, c.expected);
        }
        // p stops whatever it holds when it leaves, so in the "other target" case B goes back to 0
        // as well.
        EXPECT_EQ(a->users, 0);
        EXPECT_EQ(b->users, 0);
    }
}

TEST_F(UsingPointerTest, DereferenceGoesThroughATemporaryWeakPointer) {
    CapturedReports reports;
    UsingPointer<Counted> p = a;
    EXPECT_EQ(p->name, "A");
    UsingPointer<Counted> empty;
    // On an empty holder, operator-> reports "_pointer != NULL" at a location inside
    // UsingPointer.h and yields a null weak pointer.
    ObjectWeakPointer<Counted> none = empty.operator->();
    EXPECT_TRUE(none == NULL);
    EXPECT_EQ(ReportedChecks(reports), Checks({"_pointer != NULL"}));
    EXPECT_NE(reports.Texts()[0].find("src/core/object/UsingPointer.h"), std::string::npos);
}

// A target that went away first is reported when the pointer lets it go, and not called.
TEST_F(UsingPointerTest, TargetGoneBeforeThePointer) {
    CapturedReports reports;
    {
        AssertionCatchScope scope;  // the destructor must not throw out of the scope
        UsingPointer<Counted> p = b;
        b->RemoveUser();  // the owner settles the count itself before letting go
        b = ObjectSmartPointer<Counted>();
        // Drops the "start B" and the manual "stop B", so only what p does on leaving is left to
        // check: one report and no call on the destroyed target.
        calls.clear();
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ReportedChecks(reports), Checks({"_info->_hardLinkCount >= 0"}));
}

TEST_F(UsingPointerTest, AFamilyCanChooseItsOwnOperations) {
    ObjectSmartPointer<UploadableKind> texture(new UploadableKind);
    {
        UsingPointer<Uploadable> p = texture;
        UsingPointer<UploadableKind> q = texture;
    }
    // q leaves before p, but both releases log the same text, so only the counts and the
    // use-before-release order are checked.
    EXPECT_EQ(calls, (std::vector<std::string>{"use", "use", "release", "release"}));
}

namespace {

struct Plain {
    explicit Plain(int* deaths) : deaths(deaths) {}
    // Counts deletions through the shared counter so tests can see exactly when, and how often,
    // the object died.
    ~Plain() { ++*deaths; }
    int* deaths;
};

struct PlainNode {
    explicit PlainNode(int* deaths) : deaths(deaths) {}
    ~PlainNode() { ++*deaths; }
    int* deaths;
    // Lets a node own further nodes, so an assignment can take its source from inside the object
    // it is about to leave.
    std::vector<SimpleSmartPointer<PlainNode>> next;
};

}  // namespace

TEST(SimpleSmartPointer, RingDeletesOnceWhenTheLastCopyLeavesInAnyOrder) {
    std::vector<int> order = {0, 1, 2};
    // next_permutation, starting from the sorted {0, 1, 2}, walks all 6 orders of resetting the
    // three copies.
    do {
        int deaths = 0;
        // unique_ptr lets each copy be destroyed at a chosen moment with reset.
        std::vector<std::unique_ptr<SimpleSmartPointer<Plain>>> copies;
        copies.emplace_back(new SimpleSmartPointer<Plain>(new Plain(&deaths)));
        copies.emplace_back(new SimpleSmartPointer<Plain>(*copies[0]));
        copies.emplace_back(new SimpleSmartPointer<Plain>(*copies[1]));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(deaths, 0);
            copies[order[i]].reset();
        }
        EXPECT_EQ(deaths, 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(SimpleSmartPointer, AssignmentLeavesTheOldRingAndJoinsTheNew) {
    int deathsA = 0, deathsB = 0;
    SimpleSmartPointer<Plain> b(new Plain(&deathsB));
    {
        SimpleSmartPointer<Plain> p(new Plain(&deathsA));
        // Self-assignment must neither delete the object nor leave the ring.
        p = p;
        EXPECT_EQ(deathsA, 0);
        p = b;  // p was A's last copy
        EXPECT_EQ(deathsA, 1);
        b = p;  // same object: nothing
    }
    EXPECT_EQ(deathsB, 0);  // b still holds it
}

TEST(SimpleSmartPointer, NullObjectIsReportedAndItsCopiesDoNothing) {
    CapturedReports reports;
    SimpleSmartPointer<Plain> none(nullptr);
    SimpleSmartPointer<Plain> copy(none);
    SimpleSmartPointer<Plain> copyOfCopy(copy);
    // The null object is reported once on construction and once more when used; its copies add no
    // reports, and operator-> gives nullptr.
    EXPECT_EQ(copyOfCopy.operator->(), nullptr);
    EXPECT_EQ(ReportedChecks(reports), Checks({"object != NULL", "_object != NULL"}));
}

// node = node->next where node holds the last copy of the current node: leaving the old ring
// first would delete the node that holds the source pointer.
TEST(SimpleSmartPointer, AssignmentFromAPointerTheOldObjectOwns) {
    int deaths = 0;
    SimpleSmartPointer<PlainNode> head(new PlainNode(&deaths));
    head->next.push_back(SimpleSmartPointer<PlainNode>(new PlainNode(&deaths)));
    head = head->next[0];
    // Only the old head died; the new head is the former next node, which owns no nodes itself.
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(head->next.empty());
}
