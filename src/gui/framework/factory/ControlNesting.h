#pragma once
#include <cstddef>
#include <vector>

class XmlElement;

// The elements whose controls are being built, one inside another. Many controls build a child
// from a named template when they are made or first updated (a scroll dispatcher's hidden
// buttons, a switch's state, a list box's scroll bar); a template that holds such a control
// naming the template itself would recurse until the stack overflows. A shared template's element
// met again while it is being built is such a circle; a copy made anew at every step is not the
// same element, so the depth is bounded as well.
//
//   ControlNesting nesting(element);
//   if (!nesting) return nullptr;   // reported with the chain; nothing is built below
class ControlNesting {
public:
    // Far beyond any screen (the sample game's deepest control chain is some thirty controls)
    // and far below what the stack holds.
    static constexpr std::size_t MAX_DEPTH = 256;

    // Enters element; one already entered, or a step past MAX_DEPTH, is reported at the element
    // with the chain of element names and is not entered.
    explicit ControlNesting(const XmlElement* element);
    ~ControlNesting();
    ControlNesting(const ControlNesting&) = delete;
    ControlNesting& operator=(const ControlNesting&) = delete;

    explicit operator bool() const { return _entered; }

private:
    bool _entered = false;
    static std::vector<const XmlElement*> _chain;
};
