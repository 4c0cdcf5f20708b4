// The lists a control keeps of its own effects: screen effects by layer, and named particle
// effects at points (the wrapper list the tank's collection shares).
#include "animation/effects/EffectFixture.h"

#include "animation/effects/LayeredEffectList.h"
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

namespace {

// A screen effect that writes what it is asked into a shared journal ("a draw", "b update").
class JournalEffect : public EffectBase {
public:
    // The journal is held by reference, so it must outlive the effect; the finished flag stays as
    // given unless a test sets _finished itself.
    JournalEffect(std::string name, std::vector<std::string>& journal, bool finished = false)
        : _name(std::move(name)), _journal(journal), _finished(finished) {}
    void Draw() override { _journal.push_back(_name + " draw"); }
    void Update(float) override { _journal.push_back(_name + " update"); }
    bool IsFinished() override { return _finished; }

    std::string _name;
    std::vector<std::string>& _journal;
    bool _finished;
};

class LayeredEffectListTest : public ::testing::Test {
protected:
    ObjectSmartPointer<JournalEffect> Make(const std::string& name, bool finished = false) {
        return ObjectSmartPointer<JournalEffect>(new JournalEffect(name, journal, finished));
    }
    std::vector<std::string> journal;
    LayeredEffectList list;
};

using Journal = std::vector<std::string>;

// Draw takes a layer and draws only that layer's effects; an unused layer such as 3 draws nothing.
TEST_F(LayeredEffectListTest, EachLayerDrawsOnlyItsOwnEffectsInTheOrderAdded) {
    list.Add(1, Make("a"));
    list.Add(2, Make("b"));
    list.Add(1, Make("c"));
    list.Draw(1);
    EXPECT_EQ(journal, (Journal{"a draw", "c draw"}));
    journal.clear();
    list.Draw(3);
    EXPECT_TRUE(journal.empty());
    // Update steps every layer at once, in the order the effects were added across layers (a, b,
    // c), not layer by layer.
    list.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"a update", "b update", "c update"}));
}

// A finished effect is still drawn; the next Update removes it before calling its Update, so "done
// update" never appears in the journal.
TEST_F(LayeredEffectListTest, FinishedEffectsAreDrawnUntilTheNextUpdateRemovesThemUnupdated) {
    list.Add(1, Make("done", true));
    ObjectSmartPointer<JournalEffect> later = Make("later");
    list.Add(1, later);
    list.Draw(1);
    EXPECT_EQ(journal, (Journal{"done draw", "later draw"}));
    journal.clear();
    list.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"later update"}));
    EXPECT_EQ(list.GetCount(), 1u);

    // Setting the flag after adding shows that the list asks IsFinished during each Update rather
    // than once when the effect is added.
    later->_finished = true;
    journal.clear();
    list.Draw(1);
    list.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"later draw"}));
    EXPECT_EQ(list.GetCount(), 0u);
}

// The list holds its effects through smart pointers: removal frees an effect only when no other
// owner is left.
TEST_F(LayeredEffectListTest, AnEffectHeldElsewhereSurvivesItsRemoval) {
    ObjectSmartPointer<JournalEffect> held = Make("held", true);
    ObjectSmartPointer<JournalEffect> unheld = Make("unheld", true);
    ObjectWeakPointer<JournalEffect> watch(unheld);
    list.Add(1, held);
    list.Add(1, unheld);
    // After this line the list is the only owner of "unheld", so the watch reads null once the
    // Update removes it.
    unheld = nullptr;
    list.Update(0.1f);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(watch.GetIfAlive(), nullptr);
    held->Draw();
    EXPECT_EQ(journal, (Journal{"held draw"}));
}

// The child added inside the spawner's Update is counted at once (2) but is first stepped in the
// next Update.
TEST_F(LayeredEffectListTest, AnEffectAddedDuringAnUpdateWaitsForTheNext) {
    class Spawner : public JournalEffect {
    public:
        Spawner(std::vector<std::string>& journal, LayeredEffectList& list)
            : JournalEffect("spawner", journal), _list(list) {}
        void Update(float dt) override {
            JournalEffect::Update(dt);
            _list.Add(1, ObjectSmartPointer<EffectBase>(new JournalEffect("child", _journal)));
        }
        LayeredEffectList& _list;
    };
    list.Add(1, ObjectSmartPointer<EffectBase>(new Spawner(journal, list)));
    list.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"spawner update"}));
    EXPECT_EQ(list.GetCount(), 2u);

    // A null effect is refused with a report and leaves the count at 2.
    CapturedReports reports;
    list.Add(2, ObjectSmartPointer<EffectBase>());
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_TRUE(reports.Contains("effect != NULL"));
}

using ParticleEffectWrapperListTest = EffectFixture;

// AddEffect copies the prototype and places it, so even the first particle's origin sits at x 100;
// Draw follows the order of adding, so the first draw lies left of 300 and the second right of it.
TEST_F(ParticleEffectWrapperListTest, EffectsStartWhereTheyAreAddedAndDrawInThatOrder) {
    Prototype("Finite", Finite());
    ParticleEffectWrapperList list;
    ObjectSmartPointer<ParticleEffectWrapper> a = list.AddEffect("Finite", 100, 50);
    list.AddEffect("Finite", 500, 50);
    EXPECT_EQ(a->_effect._x, 100);
    EXPECT_EQ(a->_effect._systems[0]._particles[0].originX, 100);
    list.Update(0);  // nothing ends at time 0
    EXPECT_EQ(list.GetCount(), 2u);
    list.Update(0.1f);
    gpu->ClearRecord();
    list.Draw();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    EXPECT_LT(gpu->Draws()[0].vertices[0].x, 300);
    EXPECT_GT(gpu->Draws()[1].vertices[0].x, 300);
}

// Finite's particle ends in the second 0.1 s update and the effect in the third, and the list
// drops it in that same third update.
TEST_F(ParticleEffectWrapperListTest, AnEffectIsDroppedInTheUpdateThatFindsItFinished) {
    Prototype("Finite", Finite());
    ParticleEffectWrapperList list;
    ObjectSmartPointer<ParticleEffectWrapper> kept = list.AddEffect("Finite", 0, 0);
    for (int update = 1; update <= 2; ++update) list.Update(0.1f);
    EXPECT_EQ(list.GetCount(), 1u);
    list.Update(0.1f);  // the update that finishes the effect drops it
    EXPECT_EQ(list.GetCount(), 0u);
    // The wrapper outlives its removal from the list because the test's own pointer still owns it.
    EXPECT_TRUE(kept->_effect._finished);  // the caller's pointer still holds it

    CapturedReports reports;
    // An unknown name only raises a report; nothing is added, so the next Update still counts
    // zero.
    list.AddEffect("Nowhere", 10, 10);
    EXPECT_TRUE(reports.Contains("Effect Nowhere not found!"));
    list.Update(0.016f);
    EXPECT_EQ(list.GetCount(), 0u);
}

// A paused effect keeps its time at 0.1 s through ten updates and is neither dropped nor hidden;
// FinishAll stops all drawing at once, and the next Update drops both effects.
TEST_F(ParticleEffectWrapperListTest, PausedEffectsStayAndDrawAndFinishAllHidesAndDropsEverything) {
    Prototype("Finite", Finite());
    Prototype("Infinite", Infinite());
    ParticleEffectWrapperList list;
    ObjectSmartPointer<ParticleEffectWrapper> paused = list.AddEffect("Finite", 0, 0);
    list.AddEffect("Infinite", 0, 0);
    list.Update(0.1f);
    paused->_effect.Pause();
    for (int i = 0; i < 10; ++i) list.Update(0.1f);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_FLOAT_EQ(paused->_effect._time, 0.1f);
    gpu->ClearRecord();
    list.Draw();
    EXPECT_EQ(gpu->Draws().size(), 2u);

    list.FinishAll();
    gpu->ClearRecord();
    list.Draw();
    EXPECT_TRUE(gpu->Draws().empty());
    list.Update(0.1f);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
