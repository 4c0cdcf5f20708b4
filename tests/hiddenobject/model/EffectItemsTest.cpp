// The level's effect items: scenery that starts its particle effect once, or again and again
// after a random wait, never a target.
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include "animation/particles/EffectLibrary.h"
#include "core/math/Math.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/support/LevelFixture.h"

namespace {

using Lines = std::vector<std::string>;

// "LevelSpark" ends by itself; "LevelGlow" never does.
const char* const kEffectItemsEffects =
    "<Effects>"
    "<Effect name='LevelGlow'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "<Effect name='LevelSpark'><ParticleSystem numOfParticles='1' lifeInitial='0.3' needStartDeadCounter='true'"
    " deadCountTime='0'><Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "</Effects>";

class EffectItemsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        effectLibrary.LoadEffects(dir.Write("effects.xml", kEffectItemsEffects));
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    // An effect element with the attributes every item needs and those given.
    static std::string Effect(const std::string& name, const std::string& extra = "") {
        return "<effect effectName=\"" + name +
               "\" x=\"200\" y=\"100\" angle=\"0\" xZoom=\"1\" yZoom=\"1\" color=\"#FFFFFF\" alpha=\"255\" " + extra +
               "/>";
    }
    static ObjectSmartPointer<ISpyItem> TheEffect(const ISpyItems& items) {
        for (const ObjectSmartPointer<ISpyItem>& item : items.GetItems())
            if (item->kind == ISpyItem::EFFECT) return item;
        return nullptr;
    }
};

TEST_F(EffectItemsTest, AnEffectStartsOnceOrWaitsARandomTimeBetweenItsStarts) {
    struct Case {
        const char* name;
        std::string element;
        bool periodic;      // still restarted periodically once built
        size_t startedNow;  // effects started at construction
        float low, high;    // the range of the first wait (periodic ones)
        Lines reports;
    };
    const Case cases[] = {
        {"a one-off effect starts at once", Effect("LevelSpark"), false, 1, 0, 0, {}},
        {"a periodic one waits within the period give or take the variation",
            Effect("LevelSpark", "useAddPeriod=\"true\" addPeriod=\"2\" variation=\"0.5\""), true, 0, 1.5f, 2.5f, {}},
        {"a wait never goes below nought",
            Effect("LevelSpark", "useAddPeriod=\"true\" addPeriod=\"0.5\" variation=\"1\""), true, 0, 0.0f, 1.5f, {}},
        {"no period at all: never restarted, and not started either", Effect("LevelSpark", "useAddPeriod=\"true\""),
            false, 0, 0, 0, {}},
        {"a periodic effect must end by itself, or its copies pile up",
            Effect("LevelGlow", "useAddPeriod=\"true\" addPeriod=\"1\" variation=\"0.5\""), true, 0, 0.5f, 1.5f,
            {"Error: Эффект \"LevelGlow\" должен быть умирающим"}},
        {"an effect the library lacks", Effect("LevelNowhere"), false, 1, 0, 0,
            {"Error!: Effect LevelNowhere not found!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        Math::seedRandom(11);
        ObjectSmartPointer<ISpyItems> items = Items(Pic("a", "shells") + c.element);
        const ObjectSmartPointer<ISpyItem> effect = TheEffect(*items.operator->());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->useAddPeriod, c.periodic);
        EXPECT_EQ(effect->ownEffects.GetCount(), c.startedNow);
        // Scenery: never a target, no texture, not in any group.
        EXPECT_FALSE(effect->IsEnabled());
        EXPECT_TRUE(effect->texture == static_cast<const Texture*>(nullptr));
        EXPECT_EQ(items->GetGroupNames(), Lines{"shells"});
        EXPECT_EQ(ReportLines(), c.reports);
        if (!c.periodic) {
            EXPECT_EQ(effect->nextEffectTime, 0.0f);
            continue;
        }
        // The same draws as the game's generator gives from the seed, one per plan.
        uint32_t state = 11;
        EXPECT_EQ(effect->nextEffectTime, Math::randomRange(state, c.low, c.high));
        effect->ScheduleEffect();
        EXPECT_EQ(effect->nextEffectTime, Math::randomRange(state, c.low, c.high));
        EXPECT_GE(effect->nextEffectTime, c.low);
        EXPECT_LE(effect->nextEffectTime, c.high);
        EXPECT_EQ(effect->ownEffects.GetCount(), 0u);
    }
}

// An effect marked enabled would be a target no click can find, and its level could not be won:
// it is reported at its attribute and stays scenery.
TEST_F(EffectItemsTest, AnEnabledEffectIsReportedAndNeverATarget) {
    ObjectSmartPointer<ISpyItems> items = Items(Pic("a", "shells") + Effect("LevelSpark", "enabled=\"true\""));
    EXPECT_FALSE(TheEffect(*items.operator->())->IsEnabled());
    EXPECT_EQ(items->GetGroupNames(), Lines{"shells"});
    EXPECT_EQ(items->GetGroupVisibilities().size(), 1u);
    const Lines found = ReportLines();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("kind == PICTURE || !_bEnabled"), std::string::npos) << found[0];
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("attribute \"enabled\""), std::string::npos) << lines.Texts()[0];
}

}  // namespace
