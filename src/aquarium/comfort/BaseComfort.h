#pragma once
#include "aquarium/comfort/ComfortData.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"

#include <string>

class ElementReader;

// A piece of a tank's comfort equipment (lamp, feeder, thermometer, compressors, filter, medicine
// box): a plain object the tank updates every frame and draws at its place in the tank's order.
// It counts as installed while its per-tank install variable (the active player's int, named by
// the element's "variable" with the tank put in for ".tankId.") is above 0, and it notices by
// itself the step from 0 to 1 that the shop makes when the player buys it: SwitchOn plays the
// item's show, and the buy sample follows. An item that is already installed when it is built or
// bound again does not switch on.
class BaseComfort : public Interface {
public:
    explicit BaseComfort(const ElementReader& reader);

    // The item's show when it is bought.
    virtual void SwitchOn() = 0;
    // Binds the install variable to the current tank again (a change of tank or player).
    virtual void Rebind();
    // The switch-on watch; every item extends it.
    virtual void Update(float dt);

    bool IsInstalled();
    // The install variable's name as it is bound ("thermo3 installed").
    const std::string& GetInstallVariableName() const { return _boundName; }
    const ComfortData& GetComfortData() const { return _data; }

private:
    using IntVariable = PermanentVariableOrDef<Local, int>;

    ComfortData _data;
    std::string _boundName;
    ObjectSmartPointer<IntVariable> _variable;
    int _lastValue = 0;
};
