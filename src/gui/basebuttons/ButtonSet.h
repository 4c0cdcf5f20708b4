#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButton.h"

class XmlElement;

// Three tabs drawn as one picture, stacked as horizontal bands (band 0 at the top), one of them
// selected. Nine pictures show every selected tab with every lit one. The selected tab cannot be
// pressed; pressing another selects it at once (pictures change without a cross-fade). Points
// outside the three bands (a picture taller than three bands) belong to no tab.
class ButtonSet : public BaseButton {
public:
    static constexpr float CHANGE_TIME = 0.142857f;

    explicit ButtonSet(const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void OnMove(int x, int y) override;
    void OnLeave() override;
    void OnPress() override;
    void OnRelease() override;

    // The selected tab, 0 to 2.
    int GetValue() const { return _value; }
    // Selects the tab as its owner says (a stored tab coming back): the picture of that tab,
    // lit, cross-fades in. A tab outside 0 to 2 is reported and changes nothing.
    void SetValue(int tab);
    int GetHoveredBand() const { return _hoveredBand; }

private:
    // The band under the point, or -1 for none.
    int BandAt(int x, int y) const;
    void ShowPicture();

    UsingPointer<Texture> _textures[3][3];
    Point _position;
    int _bandWidth = 0;
    int _bandHeight = 0;
    int _value = 0;
    int _hoveredBand = 0;
    bool _isPressed = false;
    Point _lastMousePos;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
};
