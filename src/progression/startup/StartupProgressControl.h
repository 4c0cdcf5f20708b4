#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;
class RectangleTexture;

// What a StartupProgressControl element says: the child "texture" naming the bar's three
// pictures, and an optional fixed fill "value" (0 to 1).
struct StartupProgressControlData {
    bool hasTextures = false;
    std::string start;
    std::string end;
    std::string body;
    bool hasValue = false;
    float value = 0.0f;

    static StartupProgressControlData Read(const ElementReader& reader);
};

// The loading screen's progress bar. Each load-screen step of the start file updates the screen
// once, so counting its own updates while the start file runs gives the progress; the 100 % mark
// is the count the previous start stored. The stored count grows to this start's count, so a
// repeated start ends full.
class StartupProgressControl : public MouseTransparentControl {
public:
    StartupProgressControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~StartupProgressControl() override;

    void Update(float dt) override;
    void Draw() override;

    // The drawn length: round(L x value) with a fixed value, else L x updates / stored count.
    int GetLength() const;
    int GetUpdateCount() const { return _updateCount; }
    // The global int the 100 % mark is kept in (another one in screensaver mode).
    static std::string CountVariableName();
    // Bars alive now: a loading screen is still up while one lives.
    static int GetLiveCount();

private:
    int StoredCount() const;

    int _updateCount = 0;
    std::string _countName;
    RectangleTexture* _start = nullptr;
    RectangleTexture* _end = nullptr;
    RectangleTexture* _body = nullptr;
    int _fullLength = 0;
    bool _hasValue = false;
    float _value = 0.0f;
};
