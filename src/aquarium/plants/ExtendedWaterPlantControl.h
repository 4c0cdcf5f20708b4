#pragma once
#include "animation/effects/ParticleEffectHandle.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/clients/BottomControl.h"
#include "aquarium/plants/PlantVisibility.h"
#include "aquarium/plants/WaterPlantLayer.h"
#include "core/storage/PermanentVariableOrDef.h"

#include <memory>
#include <string>
#include <vector>

class ElementReader;
class ZOrderControl;

// A water plant of the tank: layers of pictures that sway, turn, flash and fade ("layers", and
// "mirrored" shown in their place while the plant is mirrored), and a particle effect that fish
// set off. A plant with "disallowed" was bought: the player drags, mirrors and sells it, and it
// is saved with the tank (as an InsertWaterPlantControl); one without stands fixed, ignores the
// mouse and is part of the tank's decoration.
//
// A click on a bought plant calls a fish over (the scene's command "please to x,y,z,5,angle"
// for its frontmost fish); a plant with "fear" sends a fish to a random point of its fear arc instead ("order
// to"), and the effect it then plays answers that the fish was frightened. Each effect start is
// followed, after the effect layer's "actionTime", by "action x,y,key" to "Aquarium bottom",
// which scares the fish near it.
class ExtendedWaterPlantControl : public BottomControl {
public:
    using Visible = PlantVisibility;

    ExtendedWaterPlantControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    // A click (released within 0.1 s of the pick) on a bought plant calls a fish.
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    // Bought plants only: remembered and dragged as a bottom item.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // Fixed plants, and a plant from the shop not yet put down, are not stored; a plant being
    // dragged is stored at its last valid place.
    ObjectSmartPointer<XmlElement> Save() override;
    std::string GetKindName() override { return "WaterPlant"; }
    float GetX() override { return float(GetInParentPos().x); }
    float GetY() override { return float(GetInParentPos().y); }
    // Of the plain layers, scaled by depth: the width from the left edge to the farthest right
    // edge of the meshes, static and turning pictures; the height up to the highest picture.
    float GetWidth() override;
    float GetHeight() override;
    bool IsUnderMouse() override;
    // Turned around when it can be (else the "not_allow" sound).
    void Mirror() override;
    // Put down on a valid place, a plant from the shop has a place of its own in the tank.
    void Drop() override;
    bool HasEffect() override { return !_effectName.empty(); }
    // True when the start answers a fear command: the frightened fish is then told by the scene.
    bool StartEffect() override;
    // With "fear", a fish is sent towards the plant first (true); else the effect plays at once.
    bool StartFearEffect() override;
    bool HitTestPixel(int x, int y) override;

    bool IsMirrored() const { return _mirror; }
    const std::vector<WaterPlantLayer>& GetLayers() const { return _layers; }

protected:
    void SetMirror(bool mirror) { _mirror = mirror; }

private:
    void ReadLayers(const ElementReader& layers, std::vector<WaterPlantLayer>& into);
    // The looping effect of an effect layer, already in full flow.
    void StartLoopingEffect(WaterPlantLayer& layer);
    void PlaceUnderMouse();
    std::vector<WaterPlantLayer>& ShownLayers();
    void DrawLayers(std::vector<WaterPlantLayer>& layers);
    // The players whose plants show their measured width (a developer's aid).
    bool IsDeveloperPlayer();
    // The scene this plant stands in; null when its parent is something else.
    ZOrderControl* Scene() const;
    void SendCallCommand();
    void SendFearCommand();

    std::vector<WaterPlantLayer> _layers;
    std::vector<WaterPlantLayer> _mirroredLayers;
    bool _mirror = false;
    bool _canBeMirrored = false;
    bool _movable = false;
    // Made by the shop hanging on the mouse, and not yet put down on a valid place.
    bool _newFromShop = false;
    Point _markerCentre;
    // The "placement_disallowed" marker, kept in use by a bought plant.
    UsingPointer<Texture> _marker;
    bool _hasFear = false;
    Point _fearPoint;
    float _fearAngle = 0.0f;
    float _fearArc = 0.0f;
    std::string _effectName;
    Point _effectPosition;
    float _actionTime = 0.0f;
    float _actionTimer = 0.0f;
    float _effectCooldown = 0.0f;
    bool _fearPending = false;
    float _dragTime = 0.0f;
    ParticleEffectHolder _triggeredEffects;
    ParticleEffectHolder _loopingEffects;
    ParticleEffectHandle _loopingEffect;
    // The global "dev", read from the store when it changes rather than looked up every frame.
    ObjectSmartPointer<PermanentVariableOrDef<Global, bool>> _developerSwitch{
        new PermanentVariableOrDef<Global, bool>("dev", false)};
};
