#pragma once
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/Pers.h"

#include <functional>
#include <memory>
#include <string>

class ElementReader;

// What the character dialog panel and the tutorial share: the two speakers and where each is
// drawn, the picture behind the speaker, the avatar origin, the panel picture, and the drawing of
// a message as it appears, stands and leaves.
//
// XML (the owner's element): `panel`, `avatarBack`, `x`, `y` (all required) and the children
// "custo" and "jenni": a Pers each, with `x`, `y` (where it is drawn) and `avatarBackX`,
// `avatarBackY` (where the picture behind it is drawn) relative to the avatar origin.
class DialogStage {
public:
    enum class Phase { Appearing, Still, Leaving };
    // How the owner's panels differ.
    struct Style {
        // "#name#" in a text line shows the player's string variable of that name.
        bool replaceMarkers = true;
        // A message without speaker only fades (no slide or scale) and its buttons stand 25
        // further left.
        bool plainWithoutSpeaker = false;
    };
    // The room between the panel's edge and its text, on the speaker's side.
    static constexpr int TEXT_SHIFT = 25;

    DialogStage(const ElementReader& owner, const Style& style);
    ~DialogStage();

    // The speaker of a message, or null for none.
    Pers* Speaker(const std::string& pers);
    // The message's speaker says it.
    void Say(const DialogMessage& message, float delay);
    void StopVoices();
    void UpdateSpeakers(float dt);

    // Draws the message in a phase at progress t (0 to 1; ignored when still), with the origin at
    // screenPos plus the avatar origin; drawButtons draws the message's buttons in the panel's
    // frame. The arrow is the owner's to draw.
    void DrawMessage(const DialogMessage& message, Phase phase, float t, bool speakerChanged, const Point& screenPos,
        const std::function<void()>& drawButtons);

    // A screen point in the frame the message's buttons are drawn in.
    Point ToButtonFrame(const Point& screenPoint, const Point& screenPos, const DialogMessage& message) const;

    // The line with every name between two "#" signs (the signs too) replaced by the player's
    // string variable of that name, left to right; a sign without its pair stays.
    static std::string ReplaceMarkers(const std::string& line);

    const UsingPointer<Texture>& GetPanelPicture() const { return _panelPicture; }
    int GetPanelHeight() const;

private:
    struct Cast {
        std::unique_ptr<Pers> pers;
        Point position;
        Point avatarBack;
    };

    void ReadSpeaker(const ElementReader& element, Cast& speaker);
    void DrawAvatar(const Cast& speaker);
    void DrawPanel(const DialogMessage& message, const std::function<void()>& drawButtons);
    int PanelWidth() const;

    Style _style;
    UsingPointer<Texture> _panelPicture;
    UsingPointer<Texture> _avatarBack;
    Point _origin;
    Cast _custo;
    Cast _jenni;
    TimedSpline _slide;
};
