#include "hiddenobject/effects/ISpyProcessesLayer.h"

#include "core/report/ReportError.h"

void ISpyProcessesLayer::Add(const ObjectSmartPointer<ISpyProcess>& process) {
    if (CHECK(process != nullptr)) _processes.push_back(process);
}

void ISpyProcessesLayer::Update(float dt) {
    for (auto it = _processes.begin(); it != _processes.end();) {
        // Held while it runs: a piece may be the last owner of itself.
        const ObjectSmartPointer<ISpyProcess> process = *it;
        process->Update(dt);
        it = process->IsFinished() ? _processes.erase(it) : std::next(it);
    }
}

void ISpyProcessesLayer::Draw() {
    for (const ObjectSmartPointer<ISpyProcess>& process : _processes) process->Draw();
}
