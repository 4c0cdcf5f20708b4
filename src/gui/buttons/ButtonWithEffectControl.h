#pragma once
#include "core/math/TimedSpline.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/buttons/MessageButtonControl.h"

#include <string>
#include <vector>

class ElementReader;

// What a ButtonWithEffectControl element adds to a MessageButtonControl's: the attributes "shift"
// (pixels of the full lift, 3) and "speed" (lift per second, 10); "show" with "delay" (0.2) and
// "speed" (2); "image" with "id", "x", "y" and "align" ("center"); "text" with "font", "value",
// "x" and "y"; "variable" with "name" and "onOverValue". The children's attributes are required
// where the child is given.
struct ButtonWithEffectControlData {
    int liftShift = 3;
    float liftSpeed = 10.0f;
    float showDelay = 0.2f;
    float showSpeed = 2.0f;
    std::string imageId;
    Point imagePos;
    bool centerImage = false;
    std::string font;
    std::string text;
    Point textPos;
    std::string variableName;  // empty without "variable"
    std::string onOverValue;

    static ButtonWithEffectControlData Read(const ElementReader& reader);
};

// A menu button that comes into view after a delay with a swing (30, -5, 0 degrees) and a fade,
// lifts off a half-transparent shadow while the mouse is over it and nothing above has the
// hover, carries an optional picture and a caption of several lines, and writes a string into a
// variable of the active player while the mouse is over its normal image (so other controls can
// follow the hovered button). Before it has fully appeared it ignores the mouse's moves, so it
// cannot be lit or pressed. The rest as MessageButtonControl.
class ButtonWithEffectControl : public MessageButtonControl {
public:
    ButtonWithEffectControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // The caption's lines: a backslash and "n" end a line (an empty one too), a backslash before
    // any other character keeps only that character, a backslash at the very end ends the text.
    static std::vector<std::string> SplitText(const std::string& text);

    // The image of the current state (empty for a state without one).
    const UsingPointer<Texture>& GetStateTexture() const;

    float GetShowTime() const { return _showTime; }

private:
    // The button's drawing (images and frame), the picture and the caption, at its place.
    void DrawContent();

    float _showDelay;
    float _showTime = 0.0f;
    float _showSpeed;
    TimedSpline _showCurve;
    UsingPointer<Texture> _image;
    Point _imagePos;
    std::string _font;
    std::vector<std::string> _textLines;
    Point _textPos;
    float _hoverLift = 0.0f;
    int _liftShift;
    float _liftSpeed;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _hoverVariable;
    std::string _onOverValue;
    bool _wasHandledBefore = false;
};
