#include "aquarium/fish/FishControl.h"

#include "aquarium/fish/FishWishes.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

namespace {

ObjectSmartPointer<XmlElement> CopyKind(const ObjectWeakPointer<XmlElement>& xe) {
    return TemplateLib::CopyTemplate(ElementReader(xe).GetString("name") + "ControlTemplate", true);
}

}  // namespace

FishControl::FishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZOrderClientControl(parent, xe), FishWay(FindScene(parent), ElementReader(CopyKind(xe))), SFileReader("fish.s") {
    _name = ElementReader(xe).GetString("name");
}

FishControl::~FishControl() = default;

void FishControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) {}
void FishControl::MouseMove(ObjectWeakPointer<MouseMoveEvent>) {}
void FishControl::Draw() {}
void FishControl::Update(float) {}
ObjectSmartPointer<XmlElement> FishControl::Save() { return ObjectSmartPointer<XmlElement>(); }
float FishControl::GetX() { return _position.x; }
float FishControl::GetY() { return _position.y; }
float FishControl::GetWidth() { return 0.0f; }
float FishControl::GetHeight() { return 0.0f; }
bool FishControl::JoinGroup(const std::vector<WayPoint>&, int, const std::string&) { return false; }
bool FishControl::IsUnderMouse() { return false; }
bool FishControl::AcceptMessage(const std::string&) { return false; }
void FishControl::SetPartner(const ObjectSmartPointer<ZOrderClientControl>&) {}
void FishControl::StopActivity() {}
void FishControl::LeaveGroup() {}
void FishControl::MarkSold() {}
bool FishControl::CanChangeDepth() { return true; }
bool FishControl::ChooseAction(const std::string&) { return false; }
bool FishControl::TryCreateGroup() { return false; }
void FishControl::ApproachPoint(const FishPoint&, float, float, float) {}
int FishControl::FogKey(float) { return 0; }
float FishControl::FogDepth(float) { return 0.0f; }
float FishControl::ShadowAlpha(float) { return 0.0f; }
std::string FishControl::FeedingPoint(const std::string&, bool) { return ""; }
