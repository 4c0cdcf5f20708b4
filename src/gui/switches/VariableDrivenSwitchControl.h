#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/ReadVariable.h"
#include "gui/framework/SingleChildControl.h"

#include <map>
#include <string>

class ElementReader;

// Replaces the first variable reference in a variable name by the variable's value: the text
// "#kind:key/default#" (the "/default" optional), kind "local-string", "local-int",
// "global-string" or "global-int". A missing variable is created with the default. So with Level
// unset, "state_#local-int:Level/1#" reads "state_1". A name without a pair of '#' is left as it
// is; a reference without ':' is reported and left as it is; an unknown kind is reported and
// gives the empty text.
std::string ExpandVariableReference(const std::string& name);

// Shows one of several templates, chosen by the value of a persistent variable of the scope
// (Local: the active player's, Global) and type T (std::string, int, bool); built by the control
// factory from the one element name for all six:
//
//   <VariableDrivenSwitchControl>
//     <variable name="fish colour" defaultValue="orange" type="string" scope="local"/>
//     <states>
//       <state variableValue="orange" templateName="OrangeFish"/>
//       <state default="true" templateName="OtherFish"/>
//     </states>
//   </VariableDrivenSwitchControl>
//
// A change of the value, made anywhere, rebuilds the child at the start of the next update,
// before that child is updated or drawn; while the value stays, the child keeps its own state.
// A value without a state and without a default state shows nothing.
template <class Scope, class T>
class VariableDrivenSwitchControl : public SingleChildControl {
public:
    VariableDrivenSwitchControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;

private:
    void ReadStates(const ElementReader& reader);
    // Builds the child for a new value; nothing while the value stays.
    void UpdateState();

    ObjectSmartPointer<ReadVariable<T>> _variable;
    std::map<T, std::string> _templateNames;
    std::string _defaultTemplateName;
};
