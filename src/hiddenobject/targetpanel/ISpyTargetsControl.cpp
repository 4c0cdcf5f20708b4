/*
 * Draws the play screen's target panel in the shape of the level's mode and keeps its state
 * between the target list's calls. SetMode resets the names and builds the mode's bubbles.
 * AddTarget places each name; SortTargets, in submersion only, packs them into the grid;
 * ShowTargets times their appearance and later tells "GameField" they are shown. Update ages
 * bubbles and names, fills the gold in gold rush and sends the timed messages. Draw works in panel
 * coordinates, and the bonus train's positions arrive as messages that pop the diver and gold
 * bubbles they pass.
 */
#include "hiddenobject/targetpanel/ISpyTargetsControl.h"

#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/targets/TargetPanelCalls.h"

#include <algorithm>
#include <cmath>

namespace {

// A uniform shuffle on the game's one generator.
template <class T>
void Shuffle(std::vector<T>& items) {
    // Fisher–Yates: each place, from the last down, swaps with one picked by Math::randomInt(i +
    // 1) at or before it, so an empty or single-item vector is left as it is.
    for (int i = int(items.size()) - 1; i > 0; --i) std::swap(items[size_t(i)], items[size_t(Math::randomInt(i + 1))]);
}

}  // namespace

ISpyTargetsData ISpyTargetsData::Read(const ElementReader& reader) {
    ISpyTargetsData data;
    // The step across columns goes through ReadCoordinate, while the height and width of a column
    // are read as sizes.
    data.submersionPos = reader.GetChild("SubmersionPos").GetPoint();
    data.submersionHeight = reader.GetChild("SubmersionHeight").GetSize("value");
    data.submersionStepX = ReadCoordinate(reader.GetChild("SubmersionStepX"), "value");
    data.submersionWidth = reader.GetChild("SubmersionWidth").GetSize("value");
    return data;
}

ISpyTargetsControl::ISpyTargetsControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _data(ISpyTargetsData::Read(ElementReader(xe))),
      _ruleTexture(resourceManager.GetTexture("ispy_panel_hr")) {
    // Attached for the control's whole life, so the target list's calls reach this panel; the
    // destructor detaches it so no call reaches a destroyed one.
    TargetPanelCalls::Attach(*this);
}

ISpyTargetsControl::~ISpyTargetsControl() { TargetPanelCalls::Detach(*this); }

// ---------------------------------------------------------------- messages

void ISpyTargetsControl::AcceptMessage(std::string message) {
    // Works on a copy, so a message whose head is cut away leaves the original whole for the later
    // comparison.
    std::string rest = message;
    if (String::IsHeadCut(rest, "Set bonus effect pos to ")) {
        SetBonusEffectPos(rest);
    } else if (message == "Bonus effect killed") {
        // The train is over; the pops run out by themselves.
    } else {
        // Any other message is reported and otherwise ignored.
        ReportAssertionFailed("false", __FILE__, __LINE__);
    }
}

// ---------------------------------------------------------------- the target list's calls

void ISpyTargetsControl::SetMode(LevelMode mode) {
    // Every mode ends by dropping all names and the submersion table. Diver keeps its bubbles when
    // it is already the mode, while collector and gold rush rebuild theirs each time.
    switch (mode) {
        case LevelMode::Submersion:
            _mode = MODE_SUBMERSION;
            break;
        case LevelMode::Diver:
            // The bubbles count the rounds of one diver level: a new round keeps them.
            if (_mode != MODE_DIVER) {
                _mode = MODE_DIVER;
                _diverBubbles.clear();
                for (int i = 1; i <= BUBBLES; ++i) _diverBubbles.emplace_back(new DiverBubble(i));
            }
            break;
        case LevelMode::Collector:
            _mode = MODE_COLLECTOR;
            _collectorBubbles.clear();
            for (int i = 1; i <= BUBBLES; ++i) _collectorBubbles.emplace_back(new CollectorBubble(i));
            break;
        case LevelMode::GoldRush:
            _mode = MODE_GOLDRUSH;
            // Gold rush starts at 100 pieces with nothing collected and nothing shown, until
            // SetOverallMoney gives the level's own amount.
            _overallMoney = _restMoney = 100;
            _shownMoney = 0.0f;
            _goldBubbles.clear();
            for (int i = 1; i <= BUBBLES; ++i) _goldBubbles.emplace_back(new GoldBubble(i));
            break;
    }
    // The table holds raw pointers into the names, so both go together and the table never points
    // at a released display.
    _targets.clear();
    _table.clear();
}

void ISpyTargetsControl::FlashTarget(int index) {
    if (TargetDisplay* target = FindTarget(index)) target->Flash();
}

void ISpyTargetsControl::StopAllFlashes() {
    for (auto& target : _targets) target->StopFlash();
}

void ISpyTargetsControl::SetDiverDone() {
    // Only the tenth bubble is marked done here; outside diver, with no ten bubbles, this is
    // reported and nothing changes.
    if (CHECK(_diverBubbles.size() == BUBBLES)) _diverBubbles.back()->SetDone();
}

void ISpyTargetsControl::ZeroDiverCounter() {
    // Changes nothing; it only checks that every diver bubble is still waiting.
    for (auto& bubble : _diverBubbles) ASSERT(bubble->GetState() == DiverBubble::STATE_NEXT);
}

// Rest equals overall, meaning nothing collected yet, so the gold fill has nothing to show.
void ISpyTargetsControl::SetOverallMoney(int pieces) { _overallMoney = _restMoney = pieces; }

void ISpyTargetsControl::SetRestMoney(int pieces) { _restMoney = pieces; }

void ISpyTargetsControl::AddTarget(const std::string& name) {
    // k is the new name's index. In submersion this place is provisional, column k % 4 and row k /
    // 4 (k = 5 goes one step right and 29 down), until SortTargets lays the grid out.
    const int k = int(_targets.size());
    Rect rect;
    const char* modeName = "submersion";
    switch (_mode) {
        case MODE_SUBMERSION:
            rect = Rect(_data.submersionPos.x + (k % COLUMNS) * _data.submersionStepX,
                _data.submersionPos.y + (k / COLUMNS) * _submersionStepY, _data.submersionWidth, 24);
            break;
        case MODE_DIVER:
            modeName = "diver";
            // Diver names stand side by side at x 175, 335 and 495.
            rect = Rect(_diverX + k * _diverStepX, _diverY, 140, 24);
            break;
        case MODE_COLLECTOR:
        case MODE_GOLDRUSH:
            modeName = _mode == MODE_COLLECTOR ? "collector" : "gold rush";
            // Collector and gold rush show a single name at a fixed place; a second one is
            // reported but still added at the same place.
            ASSERT(_targets.size() == 0);
            rect = Rect(330, 35, 140, 24);
            break;
        case MODE_NONE:
        default:
            // Without a mode nothing is added.
            ReportAssertionFailed("false", __FILE__, __LINE__);
            return;
    }
    _targets.emplace_back(new TargetDisplay(modeName, rect, name));
}

TargetDisplay* ISpyTargetsControl::FindTarget(int index) {
    if (!CHECK_AS(0 <= index && index < int(_targets.size()), "0 <= targetIndex && targetIndex < (int)_targets.size()"))
        return nullptr;
    // A raw pointer to the display the vector owns; it stays valid until the names are cleared.
    return _targets[size_t(index)].operator->();
}

void ISpyTargetsControl::ChangeTarget(int index, const std::string& name) {
    TargetDisplay* target = FindTarget(index);
    if (target == nullptr) return;
    // Diver hides every other name and renames this one. Collector keeps its name and fills the
    // first bubble not yet done; once all ten are done nothing changes. In gold rush the call is
    // reported, and the name is still changed.
    switch (_mode) {
        case MODE_DIVER:
            for (auto& other : _targets)
                if (other.operator->() != target) other->Hide();
            break;
        case MODE_COLLECTOR:
            // The collector's name stays; the next bubble fills.
            for (auto& bubble : _collectorBubbles) {
                if (bubble->IsDone()) continue;
                bubble->SetDone();
                break;
            }
            return;
        case MODE_GOLDRUSH:
            ASSERT(_mode != MODE_GOLDRUSH);
            break;
        default:
            break;
    }
    target->Change(name);
}

void ISpyTargetsControl::ShowTargets() {
    // first is the delay of the first name, step the delay between names, and total the delay of
    // "Targets are shown". In submersion name n appears at 0.1 + 0.15·n s and the message comes at
    // 1.9 s; with no mode all stay 0.
    float first = 0, step = 0, total = 0;
    switch (_mode) {
        case MODE_SUBMERSION:
            first = 0.1f, step = 0.15f, total = 1.9f;
            break;
        case MODE_DIVER:
            first = 0.15f, step = 0.15f, total = 0.6f;
            break;
        case MODE_COLLECTOR:
        case MODE_GOLDRUSH:
            first = 1.0f, step = 0.5f, total = 1.0f;
            break;
        default:
            ReportAssertionFailed("false", __FILE__, __LINE__);
            break;
    }
    // Queued for "GameField", sent by _timedMessages.Update once total seconds have passed.
    _timedMessages.Add("GameField", "Targets are shown", total, false);
    for (size_t i = 0; i < _targets.size(); ++i) {
        int n = int(i);
        // Only names found in the table get a new slot; the rest keep their index as n.
        if (_mode == MODE_SUBMERSION) {
            // Columns from left to right, each from its top entry down (the highest entry is the
            // last of its column).
            for (size_t c = 0; c < _table.size(); ++c)
                for (size_t r = 0; r < _table[c].size(); ++r)
                    if (_table[c][r] == _targets[i].operator->()) n = 3 * int(c) + 3 - int(r);
        }
        _targets[i]->Show(first + float(n) * step);
    }
}

void ISpyTargetsControl::SortTargets() {
    // Only submersion has a grid; any other mode reports the call and leaves the names as they
    // are.
    if (!CHECK(_mode == MODE_SUBMERSION)) return;
    // Twelve fill four columns of three; fewer leave columns shorter; more do not fit and are
    // let go.
    if (_targets.size() > size_t(MAX_TARGETS)) {
        REPORT_ERROR("The target panel shows at most 12 targets; " + Int::ToString(int(_targets.size())) +
                     " were added, the first 12 are kept");
        // The names past the twelfth are released before the table is built, so the table never
        // points at them.
        _targets.resize(MAX_TARGETS);
    }
    std::vector<TargetDisplay*> sorted;
    for (auto& target : _targets) sorted.push_back(target.operator->());
    // Ordered by line count; walking it backwards below takes the most lines first, and ties come
    // in the reverse of the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const TargetDisplay* a, const TargetDisplay* b) { return a->GetLineCount() < b->GetLineCount(); });
    _table.assign(COLUMNS, std::vector<TargetDisplay*>());
    std::vector<int> heights(COLUMNS, 0);
    // The tallest first, each into the lowest column that has room.
    for (auto target = sorted.rbegin(); target != sorted.rend(); ++target) {
        int minIndex = -1;
        // A column counts only while it is under 1000 high and under three entries. If none
        // qualifies, this is reported and sorting stops with the table partly filled.
        int minHeight = 1000;
        for (int c = 0; c < COLUMNS; ++c) {
            if (int(_table[size_t(c)].size()) >= COLUMN_SIZE) continue;
            // Strictly lower wins, so among equal heights the leftmost column gets the entry:
            // three 29-high names go to columns 0, 1 and 2.
            if (heights[size_t(c)] < minHeight) {
                minHeight = heights[size_t(c)];
                minIndex = c;
            }
        }
        if (!CHECK_AS(0 <= minIndex && minIndex < int(_table.size()), "0 <= minIndex && minIndex < (int)_table.size()"))
            return;
        _table[size_t(minIndex)].push_back(*target);
        heights[size_t(minIndex)] += (*target)->GetHeight();
    }
    // Columns and then the entries within each are shuffled, so the grid differs from level to
    // level while each column keeps its balanced height.
    Shuffle(_table);
    for (auto& column : _table) Shuffle(column);
    for (size_t c = 0; c < _table.size(); ++c) {
        const std::vector<TargetDisplay*>& column = _table[c];
        int sum = 0;
        for (const TargetDisplay* entry : column) sum += entry->GetHeight();
        // Even gaps below, between and above the entries (four for a full column).
        const int gap = (_data.submersionHeight - sum) / (int(column.size()) + 1);
        const int x = _data.submersionPos.x + int(c) * _data.submersionStepX;
        // Entries start 6 units in from the panel's edge, plus the first gap.
        int y = 6;
        for (TargetDisplay* entry : column) {
            y += gap;
            entry->SetRect(Rect(x, y, _data.submersionWidth, entry->GetHeight()));
            y += entry->GetHeight();
        }
    }
}

// Outside diver, or for a cycle outside 1–10, this is reported and nothing changes.
void ISpyTargetsControl::SetDiverCycle(int cycle) {
    if (!CHECK(_diverBubbles.size() == BUBBLES)) return;
    if (!CHECK(1 <= cycle && cycle <= BUBBLES)) return;
    _diverCycle = cycle;
    // Cycle 3 marks bubbles 1 and 2 done and makes bubble 3 current; 4 to 10 are expected still
    // waiting.
    for (auto& bubble : _diverBubbles) {
        const int i = bubble->GetIndex();
        if (i < cycle) {
            ASSERT(bubble->GetState() != DiverBubble::STATE_NEXT);
            bubble->SetDone();
        } else if (i == cycle) {
            bubble->SetCurrent();
        } else {
            ASSERT(bubble->GetState() == DiverBubble::STATE_NEXT);
        }
    }
}

void ISpyTargetsControl::SetBonusEffectPos(const std::string& rest) {
    // The text is split at its first colon into x and y, and text without a colon is reported and
    // ignored.
    const size_t colonPos = rest.find(':');
    if (!CHECK(colonPos != std::string::npos)) return;
    // The train speaks in screen coordinates; the bubbles stand in the panel's.
    const Point origin = GetScreenPos();
    // 15 is added to y before the compare. The train at "430:60", over a panel at (0, 40), lands
    // at (430, 35) in panel coordinates.
    const FPoint p(Float::ParseExact(rest.substr(0, colonPos)) - float(origin.x),
        Float::ParseExact(rest.substr(colonPos + 1)) + 15.0f - float(origin.y));
    const auto near = [&p](const FPoint& position) {
        const float dx = position.GetX() - p.GetX(), dy = position.GetY() - p.GetY();
        // Squared distances are compared, so a bubble pops within 50 units without taking a root.
        return dx * dx + dy * dy < 50.0f * 50.0f;
    };
    // Collector bubbles are not checked; only diver and gold bubbles pop, each at most once
    // because MegaBubble starts only once.
    for (auto& bubble : _diverBubbles)
        if (near(bubble->GetPosition())) bubble->Pop();
    for (auto& bubble : _goldBubbles)
        if (near(bubble->GetPosition())) bubble->Pop();
}

// ---------------------------------------------------------------- update

void ISpyTargetsControl::Update(float dt) {
    // All three bubble lists are aged whatever the mode, but only the current mode's list is
    // drawn.
    for (auto& bubble : _diverBubbles) bubble->Update(dt);
    for (auto& bubble : _collectorBubbles) bubble->Update(dt);
    for (auto& bubble : _goldBubbles) bubble->Update(dt);
    for (auto& target : _targets) target->Update(dt);
    if (_mode == MODE_GOLDRUSH) UpdateGoldFill(dt);
    // Last, so messages queued by ShowTargets count down in the same frame as the names'
    // appearance.
    _timedMessages.Update(dt);
}

// The shown gold chases the collected amount, overall minus rest. Example: O = 100, R = 60 and 0
// shown lag by 40, giving v = 4, so 12 pieces a second; once the lag is under 10 of 100, v stays
// at 1, which is 3 a second.
void ISpyTargetsControl::UpdateGoldFill(float dt) {
    const float O = float(_overallMoney), R = float(_restMoney);
    // Without an amount there is nothing to fill (and nothing to divide by).
    if (_overallMoney <= 0) return;
    // At least 3 a second, faster the further the shown amount lags behind.
    const float v = std::max(1.0f, (O - R - _shownMoney) / O * 10.0f);
    _shownMoney += dt * v * 3.0f;
    // The shown amount never passes what is collected; on a frame it would, it is capped there and
    // the bubbles are not updated.
    if (_shownMoney + R > O) {
        _shownMoney = O - R;
        return;
    }
    // Each bubble holds a tenth: e = 0.47 gives full = 4, so bubbles 1–4 are full, bubble 5 is at
    // 0.7 and the rest are empty. A fill is only ever raised, matching GoldBubble::SetFill, which
    // refuses lower ones.
    const float e = _shownMoney / O;
    const int full = int(std::floor(10.0f * e));
    for (auto& bubble : _goldBubbles) {
        const int i = bubble->GetIndex();
        const float fill = i <= full ? 1.0f : (i == full + 1 ? 10.0f * e - float(full) : 0.0f);
        if (fill > bubble->GetFill()) bubble->SetFill(fill);
    }
}

// ---------------------------------------------------------------- draw

void ISpyTargetsControl::DrawTitle(const std::string& text, float x, float y) {
    Render::device.SetCurrentFont(_titleFont);
    Render::device.PrintString(FPoint(x, y), text, 1.0f, 2, true);
}

void ISpyTargetsControl::DrawGoldTitle() {
    // The title is split at its "%d", and the amount left to collect is drawn in the number font
    // in its place.
    const std::string title = resourceManager.GetString("GoldTitleText");
    const size_t digitsPos = title.find("%d");
    // A title without the place of the amount is drawn as it is.
    const bool hasDigits = CHECK_AS(digitsPos != std::string::npos, "digitsPos != std::string::npos");
    const std::string before = hasDigits ? title.substr(0, digitsPos) : title;
    const std::string amount = hasDigits ? Int::ToString(_restMoney) : std::string();
    const std::string after = hasDigits ? title.substr(digitsPos + 2) : std::string();
    const int widthBefore = Render::device.GetFontStringWidth(before, _titleFont);
    const int widthAmount = hasDigits ? Render::device.GetFontStringWidth(amount, _numberFont) : 0;
    const int widthAfter = hasDigits ? Render::device.GetFontStringWidth(after, _titleFont) : 0;
    // The three parts are centred together on x 400. Widths 120, 30 and 50 start the title at 300,
    // put the amount at 420 and the rest at 450.
    float x = 400.0f - float(widthBefore + widthAmount + widthAfter) / 2.0f;
    Render::device.SetCurrentFont(_titleFont);
    Render::device.PrintString(FPoint(x, 80.0f), before, 1.0f, 0, true);
    // Without "%d" the whole title is drawn once, centred, in the title font.
    if (!hasDigits) return;
    x += float(widthBefore);
    Render::device.SetCurrentFont(_numberFont);
    Render::device.PrintString(FPoint(x, 80.0f), amount, 1.0f, 0, true);
    x += float(widthAmount);
    Render::device.SetCurrentFont(_titleFont);
    Render::device.PrintString(FPoint(x, 80.0f), after, 1.0f, 0, true);
}

void ISpyTargetsControl::DrawTargets() {
    for (auto& target : _targets) target->Draw();
}

void ISpyTargetsControl::Draw() {
    // Everything below draws in panel coordinates: the matrix in scope is moved to the control's
    // screen position.
    MatrixScope matrix(Render::device);
    const Point origin = GetScreenPos();
    Render::device.Translate(float(origin.x), float(origin.y), 0.0f);
    switch (_mode) {
        case MODE_SUBMERSION:
            DrawTargets();
            break;
        case MODE_DIVER:
            DrawTitle(resourceManager.GetString("DiverTitleText"), 400.0f, 90.0f);
            // The rule picture is centred on (400, 80), just above the diver title, and only when
            // its texture loaded.
            if (_ruleTexture != nullptr) {
                const Rect r = _ruleTexture->GetRectangle();
                _ruleTexture->DrawAt(FPoint(400.0f - float(r.width) / 2.0f, 80.0f - float(r.height) / 2.0f));
            }
            for (auto& bubble : _diverBubbles) bubble->Draw();
            DrawTargets();
            break;
        case MODE_COLLECTOR: {
            Locations* locations = Locations::GetInstance();
            // Without a Locations instance the key is "CollectorDesc" alone.
            const std::string location = locations != nullptr ? locations->GetCurrentLocation() : std::string();
            DrawTitle(resourceManager.GetString("CollectorDesc" + location), 410.0f, 80.0f);
            for (auto& bubble : _collectorBubbles) bubble->Draw();
            break;
        }
        case MODE_GOLDRUSH:
            DrawGoldTitle();
            for (auto& bubble : _goldBubbles) bubble->Draw();
            break;
        // With no mode the panel draws nothing.
        case MODE_NONE:
        default:
            break;
    }
}
