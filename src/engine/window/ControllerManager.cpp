#include "engine/window/ControllerManager.h"

namespace Core {

ControllerManager controllerManager;

void ControllerManager::addController(IController* controller) {
    pending.push_back(controller);
    hasPending = true;
}

void ControllerManager::FlushPending() {
    hasPending = false;
    for (IController* controller : pending) controller->Update(0.0f);
    // A controller's Update(0) may add more: those arrived at the end of pending and were
    // flushed by the loop above too, since list iteration sees appended elements.
    running.splice(running.end(), pending);
}

void ControllerManager::Update(float dt) {
    Purge();
    for (IController* controller : running) {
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
    for (std::list<IController*>* list : {&running, &pending}) {
        for (auto i = list->begin(); i != list->end();) {
            if ((*i)->IsFinished()) {
                delete *i;
                i = list->erase(i);
            } else {
                ++i;
            }
        }
    }
    hasPending = !pending.empty();
}

void ControllerManager::Purge() {
    for (auto i = running.begin(); i != running.end();) {
        if ((*i)->finished) {
            delete *i;
            i = running.erase(i);
        } else {
            ++i;
        }
    }
}

}  // namespace Core
