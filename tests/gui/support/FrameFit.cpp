#include "gui/support/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace {

const DrawnBox kWindow{0, 0, 800, 600};
// A picture over part of a text whose box is this many times the text's or more is a panel laid
// over the screen the text belongs to (a dialog over the menu), not a piece of the text's own.
const float kPanelTimes = 20.0f;
// Fewer letter pixels than this under a picture drawn over a text are its soft rim brushing a
// letter (a button's passing glint); a picture under a text shows through wherever it is.
const size_t kLeastCover = 3;

struct Point2 {
    float x, y;
};

// The pixel centres of the text's box inside the window where its own letters are drawn.
std::vector<Point2> InkOf(DrawnTexts& frame, const DrawnItem& text) {
    std::vector<Point2> ink;
    const DrawnBox shown = text.box.Intersection(kWindow);
    for (float y = std::floor(shown.bottom) + 0.5f; y < shown.top; y += 1.0f)
        for (float x = std::floor(shown.left) + 0.5f; x < shown.right; x += 1.0f)
            if (frame.OpacityAt(text, x, y) >= 0.5f) ink.push_back({x, y});
    return ink;
}

// The pixel centres of the text's box inside the window.
std::vector<Point2> BoxOf(const DrawnItem& text) {
    std::vector<Point2> points;
    const DrawnBox shown = text.box.Intersection(kWindow);
    for (float y = std::floor(shown.bottom) + 0.5f; y < shown.top; y += 1.0f)
        for (float x = std::floor(shown.left) + 0.5f; x < shown.right; x += 1.0f) points.push_back({x, y});
    return points;
}

std::string Name(const DrawnItem& text) { return "\"" + text.words + "\" (" + text.box.Describe() + ")"; }

std::string NamePicture(const DrawnItem& picture) {
    return "a picture (" + picture.box.Describe() + ", of a texture " + std::to_string(picture.textureWidth) + " x " +
           std::to_string(picture.textureHeight) + ")";
}

// How many of the letter pixels the picture is opaque under (or over), and, in over, the most
// opaque of the pictures so far at each.
size_t CountCovered(
    DrawnTexts& frame, const DrawnItem& picture, const std::vector<Point2>& ink, std::vector<float>* over) {
    size_t covered = 0;
    for (size_t k = 0; k < ink.size(); ++k) {
        const float alpha = frame.OpacityAt(picture, ink[k].x, ink[k].y);
        if (over != nullptr) (*over)[k] = std::max((*over)[k], alpha);
        covered += alpha >= 0.5f ? 1 : 0;
    }
    return covered;
}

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
        const float textArea = text.box.Width() * text.box.Height();
        // A picture not much larger than the text over some of its letters hides what the
        // player must read (a panel larger by far lies over the whole screen beneath it); under
        // pictures drawn after it that hide them all, the text shows nothing.
        std::vector<float> over(ink.size(), 0.0f);
        std::vector<std::string> crossings;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const DrawnItem& picture = items[j];
            if (picture.isText || picture.box.Intersection(text.box).IsEmpty()) continue;
            const size_t covered = CountCovered(frame, picture, ink, &over);
            if (covered >= kLeastCover && picture.box.Width() * picture.box.Height() < kPanelTimes * textArea)
                crossings.push_back(NamePicture(picture) + " is drawn over " + std::to_string(covered) + " of the " +
                                    std::to_string(ink.size()) + " letter pixels of " + Name(text));
        }
        const size_t hidden = size_t(std::count_if(over.begin(), over.end(), [](float a) { return a >= 0.9f; }));
        if (hidden * 20 >= ink.size() * 19) continue;
        // A small picture under its line that is not what the text stands on (an icon beside a
        // label, reaching under it) muddles its letters the same way; a piece of the picture it
        // stands on (a panel drawn in pieces) is of its ground.
        const DrawnItem* ground = GroundOf(frame, text);
        for (size_t j = ground != nullptr ? size_t(ground - items.data()) + 1 : 0; j < i; ++j) {
            const DrawnItem& picture = items[j];
            if (picture.isText || picture.box.Intersection(text.box).IsEmpty() ||
                (ground != nullptr && picture.texture != 0 && picture.texture == ground->texture) ||
                picture.box.Contains(text.box, 0.0f) ||
                picture.box.Width() * picture.box.Height() >= kPanelTimes * textArea)
                continue;
            const size_t under = CountCovered(frame, picture, BoxOf(text), nullptr);
            if (under > 0)
                crossings.push_back(NamePicture(picture) + " reaches under the line of " + Name(text) + " (" +
                                    std::to_string(under) + " pixels)");
        }
        faults.insert(faults.end(), crossings.begin(), crossings.end());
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

size_t CountCoveredLetters(DrawnTexts& frame, const DrawnItem& text) {
    const std::vector<Point2> ink = InkOf(frame, text);
    std::vector<float> over(ink.size(), 0.0f);
    for (const DrawnItem& picture : frame.Items())
        if (!picture.isText && picture.draw > text.draw && !picture.box.Intersection(text.box).IsEmpty())
            CountCovered(frame, picture, ink, &over);
    return size_t(std::count_if(over.begin(), over.end(), [](float a) { return a >= 0.5f; }));
}
