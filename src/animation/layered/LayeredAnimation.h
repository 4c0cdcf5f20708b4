#pragma once
#include "animation/layered/LayerSet.h"
#include "gui/framework/MouseTransparentControl.h"

#include <memory>

class LayeredAnimationPlayer;

// A small scripted scene: the layers of "mults.xml", moved every frame by the script "mult.lua"
// through the set's Lua tables, drawn inside a 300 x 250 window at (70, 520) of its parent.
// Construction reads the set and publishes it, runs the script, starts the player (the
// script's AnimationReset) and calls AnimationInit; from then on the player steps the objects
// and calls AnimationDo(dt) once a frame.
class LayeredAnimation : public MouseTransparentControl {
public:
    static constexpr int X = 70;
    static constexpr int Y = 520;
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 250;
    // In the game's working folder.
    static constexpr const char* kFileName = "mults.xml";
    static constexpr const char* kScriptName = "mult.lua";

    // A missing "mults.xml" or "LayerSet" is reported; the control then draws nothing and
    // runs no script.
    LayeredAnimation(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    // Stops the player, which would otherwise go on stepping the freed set.
    ~LayeredAnimation() override;

    void Draw() override;
    // The player steps the scene, not the screen.
    void Update(float) override {}

    bool IsLoaded() const { return _isLoaded; }
    LayerSet& GetLayerSet() { return *_layerSet; }

private:
    bool Load();

    // On the heap, not in the control's pooled block: a reader left behind after the control
    // has gone then meets freed memory that the address sanitizer watches.
    std::unique_ptr<LayerSet> _layerSet = std::make_unique<LayerSet>();
    bool _isLoaded = false;
    // Owned by the controller manager, which deletes it once stopped.
    LayeredAnimationPlayer* _player = nullptr;
};
