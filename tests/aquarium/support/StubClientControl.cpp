/*
 * A test client for the tank that reads its name, kind, depth key, place, refused words and
 * whether to keep a saved copy from the XML element it is built from, and enters itself by name in
 * a static map so tests can find it with Find. Each handled call appends "<name> <what>" to the
 * shared journal through Note. The tank's client calls go through Told, which also picks the
 * answer from the refused list. Reset clears the journal and the shared update action between
 * tests but leaves the map of live stubs alone.
 */
#include "aquarium/support/StubClientControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "aquarium/clients/TankClientKinds.h"
#include "gui/framework/factory/ControlFactory.h"

#include <algorithm>
#include <map>

namespace {

// A function-local static, so the map exists before the first stub's constructor or destructor
// uses it, whatever the order of static initialization; a later stub of the same name replaces the
// earlier one's entry.
std::map<std::string, StubClientControl*>& Alive() {
    static std::map<std::string, StubClientControl*> alive;
    return alive;
}

}  // namespace

std::vector<std::string> StubClientControl::journal;
std::function<void(StubClientControl&)> StubClientControl::onUpdate;

StubClientControl::StubClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZOrderClientControl(parent, xe) {
    const ElementReader reader(xe);
    _name = reader.GetStringOrDef("name", "");
    _kind = reader.GetStringOrDef("kind", "StubControlTemplate");
    key = reader.GetFloatOrDef("key", 0.0f);
    _x = reader.GetFloatOrDef("x", 0.0f);
    _y = reader.GetFloatOrDef("y", 0.0f);
    underMouse = reader.GetBoolOrDef("under", false);
    const std::string refuses = reader.GetStringOrDef("refuses", "");
    // Splits "refuses" on '|': for "a|b" it pushes "a" then "b". When no bar is left, find returns
    // npos and min clamps it to the size, so the last piece runs to the end. An empty attribute or
    // a trailing bar adds nothing, but "a||b" keeps an empty word between the bars.
    for (std::string::size_type from = 0; from < refuses.size();) {
        const std::string::size_type bar = std::min(refuses.find('|', from), refuses.size());
        _refuses.push_back(refuses.substr(from, bar - from));
        from = bar + 1;
    }
    // "saved" defaults to true; when it is false _saved stays null and Save returns an empty
    // pointer.
    if (reader.GetBoolOrDef("saved", true))
        _saved = ObjectSmartPointer<XmlElement>(new XmlElement(reader.GetElement()));
    Alive()[_name] = this;
}

StubClientControl::~StubClientControl() {
    auto at = Alive().find(_name);
    // The entry is erased only while it still points at this stub, so destroying an older stub
    // whose name a newer one took over leaves the newer one findable.
    if (at != Alive().end() && at->second == this) Alive().erase(at);
}

StubClientControl* StubClientControl::Find(const std::string& name) {
    auto at = Alive().find(name);
    return at == Alive().end() ? nullptr : at->second;
}

void StubClientControl::Reset() {
    journal.clear();
    onUpdate = nullptr;
}

// The check lets every test call Register without registering the kind twice.
void StubClientControl::Register() {
    if (!TankClientKinds::Contains("StubClientControl"))
        TankClientKinds::Register("StubClientControl", ControlFactory::Create<StubClientControl>);
}

void StubClientControl::Note(const std::string& what) const { journal.push_back(_name + " " + what); }

void StubClientControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) { Note("down"); }
void StubClientControl::MouseUp(ObjectWeakPointer<MouseUpEvent>) { Note("up"); }
void StubClientControl::MouseMove(ObjectWeakPointer<MouseMoveEvent>) { Note("move"); }

void StubClientControl::Draw() {
    Note("draw");
    // Texturing is off only for this scope, so the square is drawn untextured; the place is
    // truncated to whole pixels.
    TextureOffScope untextured(Render::device);
    Render::device.DrawRect(int(_x), int(_y), 2, 2);
}

void StubClientControl::Update(float) {
    Note("update");
    // The action runs after the note, so anything it journals follows this client's "update" line.
    if (onUpdate) onUpdate(*this);
}

ObjectSmartPointer<XmlElement> StubClientControl::Save() {
    if (_saved == NULL) return ObjectSmartPointer<XmlElement>();
    // Every attribute but the key comes back as read at construction.
    ObjectSmartPointer<XmlElement> copy(new XmlElement(_saved.operator->()));
    // The key as it is now, so a stored tank keeps the order the test gave it.
    copy->SetFloatAttribute("key", key);
    return copy;
}

bool StubClientControl::Told(const std::string& words) const {
    Note("message " + words);
    // The call is noted even when it is refused; the answer is false only for an exact match of
    // the words.
    return std::find(_refuses.begin(), _refuses.end(), words) == _refuses.end();
}

void StubClientControl::SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) {
    // dynamic_cast yields null both for a null pointer and for a client of another class, and
    // either notes "none".
    const auto* stub = dynamic_cast<const StubClientControl*>(partner.GetIfAlive());
    Note("partner " + (stub != nullptr ? stub->GetName() : std::string("none")));
}
