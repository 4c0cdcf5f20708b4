#include "gui/support/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace {

const DrawnBox kWindow{0, 0, 800, 600};
// A picture over part of a text whose box is this many times the text's or more is a panel laid
// over the screen the text belongs to (a dialog over the menu), not a piece of the text's own.
const float kPanelTimes = 20.0f;

struct Point2 {
    float x, y;
};

// The pixel centres of the text's box where its own letters are drawn.
std::vector<Point2> InkOf(DrawnTexts& frame, const DrawnItem& text) {
    std::vector<Point2> ink;
    for (float y = std::floor(text.box.bottom) + 0.5f; y < text.box.top; y += 1.0f)
        for (float x = std::floor(text.box.left) + 0.5f; x < text.box.right; x += 1.0f)
            if (frame.OpacityAt(text, x, y) >= 0.5f) ink.push_back({x, y});
    return ink;
}

std::string Name(const DrawnItem& text) { return "\"" + text.words + "\" (" + text.box.Describe() + ")"; }

}  // namespace

std::vector<std::string> FindFitFaults(DrawnTexts& frame) {
    std::vector<std::string> faults;
    const std::vector<DrawnItem>& items = frame.Items();
    std::vector<const DrawnItem*> shown;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawnItem& text = items[i];
        if (!text.isText || text.box.IsEmpty() || kWindow.Intersection(text.box).IsEmpty()) continue;
        const std::vector<Point2> ink = InkOf(frame, text);
        if (ink.empty()) continue;
        // What the pictures drawn after it leave of its letters: hidden under them all, it shows
        // nothing; a picture not much larger than the text over some of them hides what the
        // player must read (a panel larger by far lies over the whole screen beneath it).
        std::vector<float> over(ink.size(), 0.0f);
        std::vector<std::string> covers;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const DrawnItem& picture = items[j];
            if (picture.isText || picture.box.Intersection(text.box).IsEmpty()) continue;
            size_t covered = 0;
            for (size_t k = 0; k < ink.size(); ++k) {
                const float alpha = frame.OpacityAt(picture, ink[k].x, ink[k].y);
                over[k] = std::max(over[k], alpha);
                covered += alpha >= 0.5f ? 1 : 0;
            }
            const float area = picture.box.Width() * picture.box.Height();
            if (covered > 0 && area < kPanelTimes * text.box.Width() * text.box.Height())
                covers.push_back("a picture (" + picture.box.Describe() + ") is drawn over " + std::to_string(covered) +
                                 " of the " + std::to_string(ink.size()) + " letter pixels of " + Name(text));
        }
        const size_t hidden = size_t(std::count_if(over.begin(), over.end(), [](float a) { return a >= 0.9f; }));
        if (hidden * 20 >= ink.size() * 19) continue;
        faults.insert(faults.end(), covers.begin(), covers.end());
        if (!kWindow.Contains(text.box, 0.5f)) faults.push_back(Name(text) + " runs past the window's edge");
        shown.push_back(&text);
    }
    // Two texts over each other (a text drawn twice at one place, for a glow, is one text).
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const DrawnItem &first = *shown[a], &second = *shown[b];
            const DrawnBox both = first.box.Intersection(second.box);
            if (both.Width() <= 1.0f || both.Height() <= 1.0f) continue;
            if (first.words == second.words && first.box.Contains(second.box, 1.0f) &&
                second.box.Contains(first.box, 1.0f))
                continue;
            faults.push_back(Name(first) + " and " + Name(second) + " are drawn over each other");
        }
    return faults;
}

const DrawnItem* FindDrawnText(const DrawnTexts& frame, const std::string& words) {
    for (const DrawnItem& item : frame.Items())
        if (item.isText && item.words == words) return &item;
    return nullptr;
}

const DrawnItem* GroundOf(DrawnTexts& frame, const DrawnItem& text) {
    const float x = (text.box.left + text.box.right) / 2, y = (text.box.bottom + text.box.top) / 2;
    const DrawnItem* ground = nullptr;
    for (const DrawnItem& item : frame.Items()) {
        if (&item == &text) break;
        if (!item.isText && frame.OpacityAt(item, x, y) >= 0.5f) ground = &item;
    }
    return ground;
}
