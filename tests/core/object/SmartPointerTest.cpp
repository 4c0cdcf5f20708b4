#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Hard = ObjectSmartPointer<Probe>;
using Weak = ObjectWeakPointer<Probe>;

// One object and the pointers a case makes to it; the record is read after the object is gone.
struct Scene {
    Probe* object = new Probe;
    LinkInfo* info = object->GetLinkInfo();
    std::vector<Hard> hard;
    std::vector<Weak> weak;
};

struct LinkCase {
    const char* name;
    std::function<void(Scene&)> steps;
    int hard, weak;
    int destroyed;
};

}  // namespace

TEST(SmartPointer, LinkCountTransitions) {
    const LinkCase cases[] = {
        {"adoption", [](Scene& s) { s.hard.emplace_back(s.object); }, 1, 0, 0},
        {"hard copy",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.hard.push_back(s.hard[0]);
            },
            2, 0, 0},
        {"weak from raw", [](Scene& s) { s.weak.emplace_back(s.object); }, 0, 1, 0},
        {"weak from hard",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.weak.emplace_back(s.hard[0]);
            },
            1, 1, 0},
        {"hard release above one",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.hard.push_back(s.hard[0]);
                s.hard.pop_back();
            },
            1, 0, 0},
        {"weak release while alive",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.weak.emplace_back(s.hard[0]);
                s.weak.clear();
            },
            1, 0, 0},
        {"last hard release with observers",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.hard.push_back(s.hard[0]);
                s.weak.emplace_back(s.hard[0]);
                s.weak.push_back(s.weak[0]);
                s.hard.clear();
            },
            -1, 2, 1},
        {"weak release after the object is gone",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.weak.emplace_back(s.hard[0]);
                s.weak.push_back(s.weak[0]);
                s.hard.clear();
                s.weak.pop_back();
            },
            -1, 1, 1},
        {"weak copy of a gone target",
            [](Scene& s) {
                s.hard.emplace_back(s.object);
                s.weak.emplace_back(s.hard[0]);
                s.hard.clear();
                s.weak.push_back(s.weak[0]);
            },
            -1, 2, 1},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedReports reports;
        Probe::destroyed = 0;
        Scene scene;
        c.steps(scene);
        EXPECT_EQ(scene.info->_hardLinkCount, c.hard);
        EXPECT_EQ(scene.info->_weakLinkCount, c.weak);
        EXPECT_EQ(Probe::destroyed, c.destroyed);
        EXPECT_EQ(reports.Count(), 0u);
        if (c.destroyed == 0 && c.hard == 0) delete scene.object;  // nobody owned it
    }
}

// The counts live in the object's block: with no observers the block goes back with the object;
// with one, only when the observer goes.
TEST(SmartPointer, RecordIsFreedByWhicheverEndsLast) {
    Probe::destroyed = 0;
    {  // no observers: the block goes back at once
        Probe* object = new Probe;
        void* block = dynamic_cast<void*>(object);
        { Hard hard(object); }
        EXPECT_EQ(Probe::destroyed, 1);
        EXPECT_EQ(Poolable::Heads()[sizeof(Probe)], block);
    }
    {  // an observer outlives it: the last weak release gives the block back
        Probe* object = new Probe;
        void* block = dynamic_cast<void*>(object);
        LinkInfo* info = object->GetLinkInfo();
        Weak* weak = nullptr;
        {
            Hard hard(object);
            weak = new Weak(hard);
        }
        EXPECT_EQ(Probe::destroyed, 2);
        EXPECT_TRUE(*weak != NULL);  // not cleared: only the counts tell it is gone
        EXPECT_EQ(info->_hardLinkCount, -1);
        EXPECT_NE(Poolable::Heads()[sizeof(Probe)], block);
        delete weak;
        EXPECT_EQ(Poolable::Heads()[sizeof(Probe)], block);
    }
}

TEST(SmartPointer, AssignmentsBetweenTargets) {
    CapturedReports reports;
    Probe::destroyed = 0;
    Probe* a = new Probe;
    Probe* b = new Probe;
    Hard pa(a), pb(b), pa2 = pa;

    pa = pa;
    pa = pa2;  // same object: nothing changes
    EXPECT_EQ(a->GetLinkInfo()->_hardLinkCount, 2);

    pa2 = pb;  // different object: one link moves
    EXPECT_EQ(a->GetLinkInfo()->_hardLinkCount, 1);
    EXPECT_EQ(b->GetLinkInfo()->_hardLinkCount, 2);

    pa = Hard();  // empty: the last link of a goes, and a with it
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_TRUE(pa == NULL);

    Weak w(pb);
    w = pb;  // the record it already observes
    w = pa2;
    EXPECT_EQ(b->GetLinkInfo()->_weakLinkCount, 1);
    EXPECT_EQ(reports.Count(), 0u);
}

namespace {

struct Node : public Interface {
    explicit Node(int* deaths) : deaths(deaths) {}
    ~Node() override { ++*deaths; }
    int* deaths;
    ObjectSmartPointer<Node> next;
};

}  // namespace

// node = node->next where node is the only owner of the current node: dropping the old link
// first would delete the node that holds the source pointer.
TEST(SmartPointer, AssignmentFromAPointerTheOldTargetOwns) {
    int deaths = 0;
    Node* first = new Node(&deaths);
    Node* second = new Node(&deaths);
    ObjectSmartPointer<Node> head(first);
    head->next = ObjectSmartPointer<Node>(second);
    head = head->next;
    EXPECT_EQ(deaths, 1);
    ASSERT_TRUE(head != NULL);
    EXPECT_EQ(second->GetLinkInfo()->_hardLinkCount, 1);
    head = ObjectSmartPointer<Node>();
    EXPECT_EQ(deaths, 2);
}

TEST(SmartPointer, CastLendsAZeroCountAndAddsOneLink) {
    CapturedReports reports;
    Probe::destroyed = 0;
    ObjectSmartPointer<Probe> p(new DerivedProbe);
    ObjectSmartPointer<Probe> q = p, r = p;
    LinkInfo* info = p->GetLinkInfo();
    ASSERT_EQ(info->_hardLinkCount, 3);

    EXPECT_TRUE(p.IsCastable<DerivedProbe>());
    ObjectSmartPointer<DerivedProbe> d = p.Cast<DerivedProbe>();
    ASSERT_TRUE(d != NULL);
    EXPECT_EQ(info->_hardLinkCount, 4);
    EXPECT_EQ(Probe::destroyed, 0);
    EXPECT_EQ(reports.Count(), 0u);

    EXPECT_FALSE(p.IsCastable<OtherProbe>());
    ObjectSmartPointer<OtherProbe> none = p.Cast<OtherProbe>();
    EXPECT_TRUE(none == NULL);
    EXPECT_EQ(info->_hardLinkCount, 4);
    EXPECT_EQ(ReportedChecks(reports), Checks({"object != NULL", "_info->_hardLinkCount == 1"}));

    ObjectSmartPointer<Probe> empty;
    EXPECT_TRUE(empty.IsCastable<OtherProbe>());
    EXPECT_TRUE(empty.Cast<DerivedProbe>() == NULL);

    ObjectWeakPointer<Probe> w(p);
    EXPECT_TRUE(w.Cast<DerivedProbe>() != NULL);
    EXPECT_EQ(info->_weakLinkCount, 1);
}

TEST(SmartPointer, MisuseIsReportedInTheOrderOfTheChecks) {
    CapturedReports reports;
    Probe::destroyed = 0;
    Hard empty;
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_EQ(ReportedChecks(reports), Checks({"_object != NULL", "_info != NULL"}));

    reports.Clear();
    Probe* object = new Probe;
    Hard owner(object);
    Hard second(object);  // adopted twice: reported, and the link is taken all the same
    EXPECT_EQ(object->GetLinkInfo()->_hardLinkCount, 2);
    EXPECT_EQ(ReportedChecks(reports), Checks({"_info->_hardLinkCount == 0"}));

    reports.Clear();
    Probe other;
    EXPECT_FALSE(owner == &other);
    EXPECT_TRUE(owner != &other);
    EXPECT_EQ(ReportedChecks(reports), Checks({"second == NULL", "second == NULL"}));
    EXPECT_NE(reports.Texts()[0].find("src/core/object/ObjectPointerBase.h"), std::string::npos);
}

// A gone target's type and address can no longer be used: the checks report, and the
// dereference and the type tests give nothing instead of reading the dead object.
TEST(SmartPointer, WeakPointerToAGoneTargetYieldsNothing) {
    CapturedReports reports;
    Weak weak;
    {
        Hard hard(new DerivedProbe);
        weak = hard;
    }
    EXPECT_EQ(weak.operator->(), nullptr);
    EXPECT_FALSE(weak.IsCastable<DerivedProbe>());
    EXPECT_TRUE(weak.Cast<DerivedProbe>() == NULL);
    EXPECT_EQ(ReportedChecks(reports),
        Checks({"_info->_hardLinkCount >= 0", "_info->_hardLinkCount >= 0", "_info->_hardLinkCount >= 0"}));
}

TEST(SmartPointer, InsideACatchScopeAFailedCheckThrows) {
    CapturedReports reports;
    Hard empty;
    bool caught = false;
    try {
        AssertionCatchScope scope;
        empty->value = 1;
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

namespace {

// Two Interface branches, as a control that is also a message receiver has.
struct Receiver : public Interface {};
struct Listener : public Interface {};
struct ReceivingListener : public Receiver, public Listener {};

}  // namespace

TEST(SmartPointer, SeveralBranchesShareOneRecord) {
    auto* object = new ReceivingListener;
    ObjectSmartPointer<ReceivingListener> whole(object);
    ObjectSmartPointer<Receiver> asReceiver = whole;
    ObjectWeakPointer<Listener> asListener = whole;
    EXPECT_EQ(object->GetLinkInfo()->_hardLinkCount, 2);
    EXPECT_EQ(object->GetLinkInfo()->_weakLinkCount, 1);
    EXPECT_TRUE(asReceiver.IsCastable<Listener>());
    ObjectSmartPointer<Listener> crossed = asReceiver.Cast<Listener>();
    EXPECT_EQ(object->GetLinkInfo()->_hardLinkCount, 3);
}

TEST(SmartPointer, MovesHandTheLinkOver) {
    Probe* object = new Probe;
    Hard a(object);
    Hard b(std::move(a));
    EXPECT_TRUE(a == NULL);
    EXPECT_EQ(object->GetLinkInfo()->_hardLinkCount, 1);
    Hard c;
    c = std::move(b);
    EXPECT_TRUE(b == NULL);
    EXPECT_EQ(object->GetLinkInfo()->_hardLinkCount, 1);
}
