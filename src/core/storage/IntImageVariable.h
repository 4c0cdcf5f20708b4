#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/Variable.h"

#include <string>

// The decimal text of an int variable, for text fields.
class IntImageVariable : public Variable<std::string> {
public:
    explicit IntImageVariable(const ObjectSmartPointer<Variable<int>>& variable);

    std::string GetValue() override;
    bool IsChanged() override;
    // A text that is no number sets 0.
    void SetValue(std::string text) override;

private:
    ObjectSmartPointer<Variable<int>> _variable;
};
