#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// The records the money displays are built from, each read once from its element.

// The counting timer a money counter uses when it counts up at construction: the flare timer's
// attributes, all required.
struct CountingFlareData {
    float flareLife = 0.0f;
    bool flareOnce = true;
    float minFlarePause = 0.0f;
    float maxFlarePause = 0.0f;
    float beforeFirstFlare = 0.0f;

    static CountingFlareData Read(const ElementReader& reader);
};

// A money counter: the element holding "options" (variableName, oldValueStoreTo, font and the
// optional prefixResourceName, which may only name "MoneyPrefix") and "CountingFlare".
struct MoneyCounterData {
    std::string variableName;
    std::string oldValueStoreTo;
    std::string font;
    CountingFlareData countingFlare;

    static MoneyCounterData Read(const ElementReader& reader);
};

// How a stretch panel's caption is aligned on its point.
enum class CaptionAlign { Left = 0, Right = 1, Center = 2 };

// StretchPanelControl: "text" (the caption), "invisibleText" (the counting money text) and
// "texture" (the panel picture). The caption is a text of the table, or the money text of an int
// variable read once.
struct StretchPanelData {
    Point captionPoint;
    int captionBeforeX = 0;
    CaptionAlign captionAlign = CaptionAlign::Left;
    std::string captionFont;
    std::string captionTextId;
    std::string captionVariable;
    Point moneyPoint;
    int moneyBeforeX = 0;
    MoneyCounterData money;
    std::string textureId;

    static StretchPanelData Read(const ElementReader& reader);
};

// IfMoneyControl: "cost" and the two template names.
struct IfMoneyData {
    int cost = 0;
    std::string enoughTemplate;
    std::string notEnoughTemplate;

    static IfMoneyData Read(const ElementReader& reader);
};
