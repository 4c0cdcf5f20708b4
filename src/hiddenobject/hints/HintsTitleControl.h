#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <set>
#include <string>
#include <vector>

// The counter of hints under the vessel: the text "<n> hints" for the seahorses in the vessel
// and those diving in ("nHints" + "temp:PreHints"), centred on its position and cut to 80 units.
// When the count changes the old text swells and fades into the new one over a second, with the
// sample "increase_hints" when it rises. A count without its text shows the plain number.
//
//   <HintsTitleControl>
//     <position x="742" y="60"/>
//     <font name="panel_white_text"/>
//   </HintsTitleControl>
class HintsTitleControl : public MouseTransparentControl, public MessageReceiver {
public:
    HintsTitleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    // Every message is taken and ignored.
    void AcceptMessage(std::string) override {}

    int GetShownCount() const { return _shownCount; }
    // The text shown for a count.
    std::string TextFor(int count);

    static constexpr int kLineWidth = 80;

private:
    int GetTotal() const;
    // Starts the change's animation when the total (GetTotal, read by the caller) is not the one shown.
    void Check(int total);
    void DrawLines(const std::vector<std::string>& lines);
    // The text of the count cut into lines; the last two cuts are kept, since the text changes
    // only with the count and both the old and the new count's lines are drawn while it changes.
    const std::vector<std::string>& LinesFor(int count);

    std::string _font;
    int _shownCount = 0;
    bool _isAnimating = false;
    float _animProgress = 0.0f;
    // The counts whose missing text was reported: the draw asks every frame.
    std::set<int> _reportedCounts;
    struct Cut {
        std::string text;
        std::vector<std::string> lines;
    };
    Cut _cuts[2];
    int _lastCut = 0;  // the cut used last, which the next new one does not replace
};
