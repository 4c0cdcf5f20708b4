#pragma once
// Screens with particle effects on the GUI harness: the particles' shared buffer is made with the
// render device as the game makes it, the effect controls are registered, and a frame runs as the
// game runs one (the effect observer, the screen's update, the draw). The effect library is
// emptied after each test.
#include "gui/support/GuiTest.h"

#include "animation/effectcontrols/EffectControlRegistration.h"
#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"
#include "animation/support/ParticleDeviceHooks.h"

#include <string>

class EffectScreenTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool registered = [] {
            RegisterEffectControls();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override {
        GuiTest::TearDown();
        Core::effectObserver.Update(0);  // the screen's effects are gone by now
        effectLibrary.Clear();
    }

    void GameFrame(float dt) {
        Core::effectObserver.Update(dt);
        Update(dt);
        Draw();
    }
    template <class T>
    static T* Receiver(const std::string& name) {
        return dynamic_cast<T*>(MessageServer::GetReceiver(name).operator->());
    }
    template <class T>
    T* Root() const {
        return dynamic_cast<T*>(Screen()->GetRootControl().operator->());
    }

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
};
