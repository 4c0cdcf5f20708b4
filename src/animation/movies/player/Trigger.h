#pragma once
#include "core/object/Object.h"

#include <string>

class MoviePlayerObject;

// A command to an object at a moment of the movie: "show", "hide", "start" or "stop".
//
//   <triggers><trigger t="5" command="hide"/></triggers>
//
// Applied once per pass of the movie: a repeating movie clears the flags when it starts again
// (ObjectInterpolator::Restart), so the trigger fires again without a report.
class Trigger : public Object {
public:
    Trigger(MoviePlayerObject* parent, const std::string& command) : _parent(parent), command(command) {}

    // Hands the command to the object; one nobody handles is reported, as is a second
    // application within one pass.
    void Apply();
    void Clear() { _applied = false; }
    bool IsApplied() const { return _applied; }

    bool _applied = false;
    MoviePlayerObject* _parent;  // the object that owns this trigger through its interpolator
    std::string command;
};
