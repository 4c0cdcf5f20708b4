#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "hiddenobject/effects/ISpyProcess.h"

#include <cstddef>
#include <list>

// The timed pieces of one layer, updated and drawn in the order they were added; a piece that
// is finished after its update leaves the layer.
class ISpyProcessesLayer {
public:
    void Add(const ObjectSmartPointer<ISpyProcess>& process);
    void Update(float dt);
    void Draw();

    std::size_t GetCount() const { return _processes.size(); }

private:
    std::list<ObjectSmartPointer<ISpyProcess>> _processes;
};
