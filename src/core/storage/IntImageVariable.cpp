/*
 * Presents an int variable as decimal text: reads format it with Int::ToString and writes parse it
 * with Int::Parse. A null variable reads as empty text and ignores writes.
 */
#include "core/storage/IntImageVariable.h"

#include "core/convert/Int.h"

IntImageVariable::IntImageVariable(const ObjectSmartPointer<Variable<int>>& variable) : _variable(variable) {
    ASSERT(variable != NULL);
}

std::string IntImageVariable::GetValue() {
    if (_variable == NULL) return std::string();
    return Int::ToString(_variable->GetValue());
}

bool IntImageVariable::IsChanged() { return _variable != NULL && _variable->IsChanged(); }

void IntImageVariable::SetValue(std::string text) {
    if (_variable == NULL) return;
    _variable->SetValue(Int::Parse(text));
}
