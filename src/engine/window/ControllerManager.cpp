#include "engine/window/ControllerManager.h"

namespace Core {

ControllerManager controllerManager;

void ControllerManager::addController(IController* controller) {
    _pending.push_back(controller);
    _hasPending = true;
}

void ControllerManager::FlushPending() {
    _hasPending = false;
    for (IController* controller : _pending) controller->Update(0.0f);
    // A controller's Update(0) may add more: those arrived at the end of pending and were
    // flushed by the loop above too, since list iteration sees appended elements.
    _running.splice(_running.end(), _pending);
}

void ControllerManager::Update(float dt) {
    Purge();
    for (IController* controller : _running) {
        if (controller->IsFinished()) {
            controller->finished = true;
        } else {
            if (!controller->suspended) controller->Update(dt);
            controller->finished = false;
        }
    }
    Purge();
}

void ControllerManager::ReleaseFinished() {
    for (std::list<IController*>* list : {&_running, &_pending}) {
        for (auto i = list->begin(); i != list->end();) {
            if ((*i)->IsFinished()) {
                delete *i;
                i = list->erase(i);
            } else {
                ++i;
            }
        }
    }
    _hasPending = !_pending.empty();
}

void ControllerManager::Purge() {
    for (auto i = _running.begin(); i != _running.end();) {
        if ((*i)->finished) {
            delete *i;
            i = _running.erase(i);
        } else {
            ++i;
        }
    }
}

}  // namespace Core
