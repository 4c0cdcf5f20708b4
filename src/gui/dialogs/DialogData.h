#pragma once

class ElementReader;

// A modal dialog's element: "times" ("starting", "hiding": seconds, neither negative) and the
// attribute "maxBlackAlpha" (0 to 255, 100 by default).
struct ModalDialogData {
    float startingTime = 0.0f;
    float hidingTime = 0.0f;
    int maxBlackAlpha = 100;

    static ModalDialogData Read(const ElementReader& reader);
};
