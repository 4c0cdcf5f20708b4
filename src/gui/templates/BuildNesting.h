#pragma once
#include <string>
#include <vector>

class ElementReader;

// The files and templates whose controls are being built, one inside another. A file that
// includes itself (directly or through others), or a template that builds an instance of itself,
// would otherwise recurse until the stack overflows; a long chain of distinct ones is bounded too,
// since every step adds a whole tree of controls to the stack.
//
//   BuildNesting nesting("file " + path, reader);
//   if (!nesting) return;   // reported with the chain; nothing is built below
//   SetChild(root);
class BuildNesting {
public:
    static constexpr std::size_t MAX_DEPTH = 16;

    // Enters what ("file screens/a.xml", "template Fish"); a repeat of one already entered, or a
    // step past MAX_DEPTH, is reported at where with the whole chain and is not entered.
    BuildNesting(const std::string& what, const ElementReader& where);
    ~BuildNesting();
    BuildNesting(const BuildNesting&) = delete;
    BuildNesting& operator=(const BuildNesting&) = delete;

    explicit operator bool() const { return _entered; }

private:
    bool _entered = false;
    static std::vector<std::string> _chain;
};
