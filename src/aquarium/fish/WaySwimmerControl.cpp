/*
 * Builds a swimmer from its kind's control template, takes the acceleration and the minimum speed
 * from its fishInfo, and may add three followers. Each frame it moves along its way, picks the
 * next destination when it arrives, and draws its followers behind itself at a size scaled by
 * depth.
 */
#include "aquarium/fish/WaySwimmerControl.h"
#include "aquarium/fish/FishKindInfo.h"
#include "aquarium/fish/FishArrival.h"

#include "aquarium/scene/ZOrderControl.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/templates/TemplateLib.h"

namespace {

ObjectSmartPointer<XmlElement> CopyKind(const ObjectWeakPointer<XmlElement>& xe) {
    return TemplateLib::CopyTemplate(ElementReader(xe).GetString("name") + "ControlTemplate", true);
}

}  // namespace

WaySwimmerControl::WaySwimmerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZOrderClientControl(parent, xe), FishWay(FindScene(parent), ElementReader(CopyKind(xe))) {
    _name = ElementReader(xe).GetString("name");
    _kindTemplate = CopyKind(xe);
    const ElementReader info = ElementReader(_kindTemplate).GetChild("fishInfo");
    // Without fishInfo the swimmer keeps FishWay's default speeds and has no followers.
    if (!info) return;
    const FishKindInfo numbers = FishKindInfo::Read(info);
    _acceleration = numbers.acceleration;
    _minSpeed = numbers.minSpeed;
    if (numbers.school == 1.0f && MayLeadSchool(parent)) {
        for (int index = 0; index < 3; ++index)
            _followers.push_back(ObjectSmartPointer<FishSlave>(
                new FishSlave(ObjectWeakPointer<Control>(this), *this, _kindTemplate, index)));
    }
}

WaySwimmerControl::~WaySwimmerControl() = default;

void WaySwimmerControl::Update(float dt) {
    // Move returns false on arrival; the next destination is chosen from the point just reached,
    // with no time budget, a level arrival and no precision.
    if (!Move(dt)) SetDestination(GetNextDestination(_pointB, false), -1.0f, 0.0f, false);
    for (const ObjectSmartPointer<FishSlave>& follower : _followers) follower->Update(dt);
}

void WaySwimmerControl::Draw() {
    // Followers are drawn first so the leader covers them.
    for (const ObjectSmartPointer<FishSlave>& follower : _followers) follower->Draw();
    RenderDevice& device = Render::device;
    MatrixScope place(device);
    const float d = float(_position.z) / float(FRONT_LEVEL);
    device.Translate(_position.x, ProjectY(_position.y, d), 0.0f);
    // The size follows the depth d = z / FRONT_LEVEL: 0.6 at d 0, 0.8 at d 0.5 and 1.0 at d 1.
    device.ScaleUniform(0.4f * d + 0.6f);
    DrawBody();
}

// Zero until DrawBody has kept a frame.
float WaySwimmerControl::GetWidth() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().width); }
float WaySwimmerControl::GetHeight() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().height); }
float WaySwimmerControl::GetX() { return _position.x - GetWidth() / 2; }
float WaySwimmerControl::GetY() {
    return ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL)) - GetHeight() / 2;
}
