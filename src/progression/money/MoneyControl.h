#pragma once
#include "gui/framework/MouseTransparentControl.h"
#include "progression/money/MoneyCounter.h"

// The player's money at a point of the screen, counted up when it has grown since the player last
// saw it (MoneyCounter). It takes no mouse input.
//
//   <MoneyControl>
//     <position x="723" y="570"/>                         the text's centre, on its baseline
//     <options variableName="Money" oldValueStoreTo="Money shown on play" font="money23"/>
//     <CountingFlare flareLife="1" flareOnce="true" minFlarePause="0" maxFlarePause="0"
//                    beforeFirstFlare="0.5"/>            the count up at construction
//   </MoneyControl>
class MoneyControl : public MouseTransparentControl {
public:
    MoneyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override { _counter.Draw(GetScreenPos()); }
    void Update(float dt) override { _counter.Update(dt); }

    MoneyCounter& GetCounter() { return _counter; }

private:
    MoneyCounter _counter;
};
