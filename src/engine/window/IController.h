#pragma once
#include <string>

// Something stepped once per frame until it is done, independent of any screen: the particle
// effect observer, the players of layered animations, controllers made by scripts. The controller
// manager owns it once added and deletes it after the step in which IsFinished first answers true.
class IController {
public:
    IController() : name("noname") {}
    explicit IController(const std::string& name_) : name(name_) {}
    virtual ~IController() = default;
    IController(const IController&) = delete;
    IController& operator=(const IController&) = delete;

    virtual void Update(float dt) = 0;
    virtual bool IsFinished() = 0;

    std::string name;
    bool finished = false;   // set by the manager when IsFinished answered true
    bool suspended = false;  // while set the manager still asks IsFinished but does not step it
};
