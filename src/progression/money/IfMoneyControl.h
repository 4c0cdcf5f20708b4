#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/SingleChildControl.h"
#include "progression/money/MoneyDisplayData.h"

// Shows one of two templates: one while the player's "Money" is at least the cost, the other
// while it is below. The child is built anew only when "Money" changes ("Money" must exist).
//
//   <IfMoneyControl cost="500">
//     <enough templateName="DiveAffordable"/>
//     <notEnough templateName="DiveTooDear"/>
//   </IfMoneyControl>
class IfMoneyControl : public SingleChildControl {
public:
    IfMoneyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;

private:
    void ChooseChild();

    ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _money;  // a player without money has none
    IfMoneyData _data;
};
