/*
 * Judges a tank's purchases from its stored indicators and cup. GiveAdvice picks at most one habit
 * comment and passes it to Fire, which sends it to "PersDialog" and starts a cooldown that Update
 * counts down. ChooseWish draws one of the most useful items that are affordable and not owned,
 * from categories not yet complete. Before judging, each method calls FollowCurrentTank, so the
 * bound variables belong to whichever tank is current at that moment.
 */
#include "progression/shop/ShopAdvisor.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "progression/shop/HintCandidate.h"
#include "progression/shop/ShopContent.h"

#include <algorithm>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// Indexed by Case, so this order must match the enum: SAMENESS_FISH first, TOO_SMALL_COMFORT last.
const char* const MESSAGES[] = {"show sameness_fish", "show sameness_beauty", "show too_many_fish",
    "show too_many_beauty", "show too_many_comfort", "show too_small_fish", "show too_small_beauty",
    "show too_small_comfort"};
// Seconds left before another comment may be made, kept in local storage; Update lets it fall
// below 0.
const char* const COOLDOWN = "temp:Time from last message";
constexpr float COOLDOWN_TIME = 600.0f;
const char* const WISH_PREFIXES[ShopContent::CATEGORY_COUNT] = {"fish ", "beauty ", "comfort "};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

template <class T>
ObjectSmartPointer<PermanentVariableOrDef<Local, T>> Bind(const std::string& name, const T& value) {
    return ObjectSmartPointer<PermanentVariableOrDef<Local, T>>(new PermanentVariableOrDef<Local, T>(name, value));
}

}  // namespace

ShopAdvisor::ShopAdvisor() {
    FollowCurrentTank();
    PS::SetLocalFloat(COOLDOWN, 0.0f);
}

// The shop outlives a change of tank (another player, another tank of the player): each judgement
// reads the tank that is current then.
void ShopAdvisor::FollowCurrentTank() {
    const std::string tank = TankVariableName::CurrentTank();
    // Rebinds only when the tank has changed or on the first call, while _fish is still null, so
    // repeated judgements on one tank reuse the same variables.
    if (tank == _tank && _fish != NULL) return;
    _tank = tank;
    _fish = Bind(PlayerProgress::FishIndicator(tank).Name(), 0.0f);
    _beauty = Bind(PlayerProgress::BeautyIndicator(tank).Name(), 0.0f);
    _comfort = Bind(PlayerProgress::ComfortIndicator(tank).Name(), 0.0f);
    _cup = Bind<std::string>(PlayerProgress::Cup(tank).Name(), "None");
    _lastItemBought = Bind<std::string>(PlayerProgress::LastItemBought(tank).Name(), "None");
    _sameItemsBoughtCounter = Bind(PlayerProgress::SameItemsBoughtCounter(tank).Name(), 0);
}

void ShopAdvisor::Update(float dt) { PS::SetLocalFloat(COOLDOWN, PS::GetLocalFloatOrDef(COOLDOWN, 0.0f) - dt); }

float ShopAdvisor::NormalisedIndicator(float value) {
    FollowCurrentTank();
    const std::string cup = _cup->GetValue();
    // Below Silver the raw value comes back unclamped. Silver maps 1..2 onto 0..1, so an indicator
    // of 1.4 gives 0.4, and any other cup counts as complete.
    if (cup == "None") return value;
    if (cup == "Silver") return std::min(std::max(value - 1.0f, 0.0f), 1.0f);
    return 1.0f;
}

void ShopAdvisor::Fire(Case which) {
    // The SAMENESS cases start at 0 and fire on their first call; the others start at 5 and fire
    // on their fifth. A firing resets the count to 3, so that case then speaks on every third
    // occurrence.
    if (--_countdowns[which] >= 1) return;
    // The characters speak on the tank screen; a page that shows the shop alone has nobody to.
    if (IsReceiver("PersDialog")) SendMessage("PersDialog", MESSAGES[which]);
    PS::SetLocalFloat(COOLDOWN, COOLDOWN_TIME);
    _countdowns[which] = _countdownReset;
}

void ShopAdvisor::GiveAdvice() {
    if (PS::GetLocalFloatOrDef(COOLDOWN, 0.0f) > 0.0f) return;
    FollowCurrentTank();
    const float f = NormalisedIndicator(_fish->GetValue());
    const float b = NormalisedIndicator(_beauty->GetValue());
    const float c = NormalisedIndicator(_comfort->GetValue());
    if (f >= 1.0f && b >= 1.0f && c >= 1.0f) return;
    const std::string last = _lastItemBought->GetValue();
    // Three or more of the same item in a row take precedence over balance; a repeated comfort
    // item ends the judgement with no comment.
    if (_sameItemsBoughtCounter->GetValue() > 2) {
        if (StartsWith(last, "fish")) {
            Fire(SAMENESS_FISH);
        } else if (StartsWith(last, "beauty")) {
            Fire(SAMENESS_BEAUTY);
        }
        return;
    }
    // The first habit that shows ends the judgement, whether its comment is due or not.
    if (StartsWith(last, "fish") && f > std::max(c, b) + 0.25f) return Fire(TOO_MANY_FISH);
    // The lead must exceed 0.25 over the larger of the other two: b 0.8 against c 0.5 and f 0.4
    // fires, but b 0.75 does not.
    if (StartsWith(last, "beauty") && b > std::max(c, f) + 0.25f) return Fire(TOO_MANY_BEAUTY);
    if (StartsWith(last, "comfort") && c > std::max(f, b) + 0.25f) return Fire(TOO_MANY_COMFORT);
    // The too-small checks look for the category anywhere in the last id and need both other
    // indicators more than 0.25 higher. For example, f 0.2, b 0.5, c 0.6 after "beauty3" fires
    // TOO_SMALL_FISH.
    if (!Contains(last, "fish") && std::min(c, b) > f + 0.25f) return Fire(TOO_SMALL_FISH);
    if (!Contains(last, "beauty") && std::min(f, c) > b + 0.25f) return Fire(TOO_SMALL_BEAUTY);
    if (!Contains(last, "comfort") && std::min(f, b) > c + 0.25f) Fire(TOO_SMALL_COMFORT);
}

std::string ShopAdvisor::ChooseWish(const ShopContent& content) {
    int category = 0;
    std::string icon;
    return ChooseWish(content, category, icon) ? WISH_PREFIXES[category] + icon : std::string();
}

bool ShopAdvisor::ChooseWish(const ShopContent& content, int& category, std::string& iconTextureId) {
    // In the tutorial the wish is the first decoration in file order, whatever the money,
    // ownership or indicators.
    if (PlayerProgress::InTutorial().GetOrStore(false)) {
        const std::vector<ShopItem>& decorations = content.GetCategory(ShopContent::BEAUTY).items;
        if (decorations.empty()) return false;
        category = ShopContent::BEAUTY;
        iconTextureId = decorations.front().iconTextureId;
        return true;
    }
    FollowCurrentTank();
    const float indicators[ShopContent::CATEGORY_COUNT] = {
        _fish->GetValue(), _beauty->GetValue(), _comfort->GetValue()};
    const int money = PlayerProgress::Money().GetOrStore(0);
    std::vector<HintCandidate> candidates;
    float best = 0.0f;
    // This loop variable shadows the out-parameter of the same name, which is written only at the
    // end, from the chosen candidate.
    for (int category = 0; category < ShopContent::CATEGORY_COUNT; ++category) {
        if (!(NormalisedIndicator(indicators[category]) < 1.0f)) continue;
        const std::vector<ShopItem>& items = content.GetCategory(category).items;
        for (size_t j = 0; j < items.size(); ++j) {
            // The cost must be strictly below the money held, so an item priced exactly at the
            // player's money is left out.
            if (!(items[j].cost < money) || items[j].GetOwnedCount() != 0) continue;
            HintCandidate candidate;
            candidate.id = items[j].id;
            candidate.cost = items[j].cost;
            candidate.utility = content.ItemUtility(category, j);
            candidate.category = category;
            candidate.iconTextureId = items[j].iconTextureId;
            ASSERT(candidate.cost > 0);
            ASSERT(candidate.utility >= 0.0f);
            best = std::max(best, candidate.utility);
            candidates.push_back(candidate);
        }
    }
    // Keeps candidates above 80% of the best utility: with best 0.5, only those above 0.4 stay. If
    // best is 0, every candidate fails the strict test and there is no wish.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                         [best](const HintCandidate& c) { return !(c.utility > 0.8f * best); }),
        candidates.end());
    if (candidates.empty()) return false;
    const HintCandidate& chosen =
        candidates[static_cast<size_t>(Math::randomIntRange(0, static_cast<int>(candidates.size())))];
    // An item of next to no use is no wish, unless the scripts allow one ("FirstFishWish"). (The
    // draw above comes first all the same: it keeps the sequence of random numbers the wishes
    // have always taken.)
    if (best < 0.05f && !PlayerProgress::FirstFishWish().GetOrStore(false)) return false;
    category = chosen.category;
    iconTextureId = chosen.iconTextureId;
    return true;
}
