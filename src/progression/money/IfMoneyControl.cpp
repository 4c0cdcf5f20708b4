/*
 * Picks its child template by comparing the player's money with the cost, and rebuilds the child
 * only when the money variable reports a change.
 */
#include "progression/money/IfMoneyControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

IfMoneyControl::IfMoneyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe), _money(new PermanentVariableOrDef<Local, int>(PlayerProgress::Money().Name(), 0)),
      _data(IfMoneyData::Read(ElementReader(xe))) {
    ChooseChild();
}

void IfMoneyControl::ChooseChild() {
    // A new variable counts as changed at its first check: the first child is built at once.
    if (!_money->IsChanged()) return;
    // A balance equal to the cost counts as enough.
    const std::string& name = _money->GetValue() >= _data.cost ? _data.enoughTemplate : _data.notEnoughTemplate;
    const ObjectWeakPointer<XmlElement> element = TemplateLib::GetTemplate(name);
    TemplateLib::CheckFullyInstantiated(element);
    SetChild(element);
}

void IfMoneyControl::Update(float dt) {
    // The child is chosen first, so a new one is updated in the same frame.
    ChooseChild();
    SingleChildControl::Update(dt);
}
