#pragma once
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"
#include "gui/basebuttons/BaseButtonManager.h"

#include <memory>
#include <string>
#include <vector>

class Control;
class ElementReader;

// One step of a phrase's lip queue: the mouth to show for `time` seconds, and a brow to show
// with it (0 keeps the brow).
struct HeadPhraseStep {
    int number = 0;
    float time = 0.0f;
    int eyebrow = 0;
};

// A phrase of the talking head in its speech bubble: the text with the player's name in it,
// the lip queue that moves the mouth while it shows, and the bubble's appear and hide fades. The
// goodbye phrase also holds the Yes and No buttons and, for new players, the screensaver check
// box.
class HeadPhrase {
public:
    // Reads the template's element: "string" `stringId`, "textParams" (`x`, `y`, `fontName`,
    // `panelTexture`) and "lipsqueue" (its first "lips" and every element after it).
    HeadPhrase(const ElementReader& reader, const std::string& playerName);
    ~HeadPhrase();

    // Lines, bubble height and bubble mesh from a text, with the first "_username_" replaced.
    void PrepareLines(const std::string& text);
    // Shows the phrase from its first step, with the lines made again for the player.
    void Start(const std::string& playerName);
    // Starts the (unseen) fade out, once.
    void StartHiding();
    void Update(float dt);
    // At the current transform, which is the head's position.
    void Draw();

    const std::string& GetText() const { return _text; }
    // Where each line stands in the phrase's frame (before the grow and sink of its fades): its
    // box in the font, as it is drawn centred on its pen.
    std::vector<Rect> GetLineBoxes();
    // The bubble picture the phrase is drawn on (mirrored: the head speaks from the left).
    const UsingPointer<Texture>& GetPanelPicture() const { return _panelPicture; }
    const std::vector<std::string>& GetLines() const { return _lines; }
    const std::vector<HeadPhraseStep>& GetSteps() const { return _steps; }
    size_t GetStepIndex() const { return _stepIndex; }
    Point GetPosition() const { return Point(_x, _y); }
    float GetProgress() const { return _progress; }
    bool IsHiding() const { return _isHiding; }
    bool IsStarted() const { return _isStarted; }
    bool IsNewStep() const { return _isNewStep; }
    void ClearNewStep() { _isNewStep = false; }
    void SetProgress(float progress) { _progress = progress; }
    void SetAutoHide(bool autoHide) { _autoHide = autoHide; }
    // A phrase that is not due is hidden from the start, without a fade.
    void MarkHiding() { _isHiding = true; }

    BaseButtonManager& Buttons() { return _buttons; }
    bool HasButtons() { return !_buttons.Buttons().empty(); }
    ObjectSmartPointer<Control>& CheckBox() { return _checkBox; }

private:
    void SetColumnAlpha(int column, float progress);
    // The pen of the first line (centred on x) and the line height.
    Point FirstLinePen();
    int LineHeight() const;

    std::string _text;
    std::string _fontName;
    int _x = 0;
    int _y = 0;
    UsingPointer<Texture> _panelPicture;
    std::vector<HeadPhraseStep> _steps;
    std::vector<std::string> _lines;
    std::string _playerName;
    int _height = 0;
    ObjectSmartPointer<TextureMesh> _mesh;
    size_t _stepIndex = 0;
    float _stepTime = 0.0f;
    float _progress = 0.0f;
    std::unique_ptr<FlarePosition> _appearTimer;
    std::unique_ptr<FlarePosition> _hideTimer;
    bool _isStarted = true;
    bool _isHiding = false;
    bool _isNewStep = true;
    bool _autoHide = true;
    BaseButtonManager _buttons;
    ObjectSmartPointer<Control> _checkBox;
};
