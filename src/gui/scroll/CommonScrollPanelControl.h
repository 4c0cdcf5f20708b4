#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PlayerChangeListener.h"
#include "core/storage/Variable.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/scroll/ScrollData.h"

#include <map>
#include <set>
#include <string>

// A container that slides its whole child list along one axis between resting positions, the
// checkpoints. While its min or max side is held (a button's "min pressed" / "max pressed", the
// wheel over one of its children) it glides at a speed that may rise with the holding time; let
// go, it coasts on at its base speed to the next checkpoint in that direction, so it always comes
// to rest on one. Each click before it arrives adds one checkpoint more.
//
// The position is a number on the axis (x or y, in logical units, y up). The min side is the
// start of the content: it moves the position up (+1), and its button is disabled while the
// position is maximal; the max side moves it down (-1). The panel draws nothing of its own and
// clips nothing: its children follow it because screen positions add up the tree.
//
// Companions find it by its receiver name: its buttons are "<name> min button" and
// "<name> max button", its dispatcher "<name> button dispatcher". It tells them when it reaches
// or leaves an end, each text only when it changes.
//
// In storage mode "local" the position lives in the active player's variable "<name> pos" and
// the motion in "<name> current direction", "<name> previous direction", "<name> time" and
// "<name> checkpoints to go", so a screen built again, or the same player coming back, finds the
// panel where it was; in mode "object" each build starts at the XML position, at rest.
class CommonScrollPanelControl : public FixedChildrenListControl, public MessageReceiver, public PlayerChangeListener {
public:
    CommonScrollPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~CommonScrollPanelControl() override;

    // The children, then the wheel: a step over one of the children is one click.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Update(float dt) override;

    // "set " + integer, "min pressed", "min not pressed", "max pressed", "max not pressed".
    void AcceptMessage(std::string message) override;

    // The motion is written to its variables before a change of player and read back after it.
    void BeforePlayerChange() override;
    void AfterPlayerChange() override;

    // The stored position; one above the last checkpoint is lowered to it.
    int GetPosition();
    // Moves the panel there and stores it.
    void SetPosition(int pos);
    // Puts the panel at pos on its axis, keeping the other coordinate.
    virtual void MoveTo(int pos) = 0;

protected:
    // Called once by the concrete class with its in-parent x or y: makes the position variable.
    void InitPositionVariable(int defaultPos);
    // Sends each status whose text differs from the one sent last on its channel.
    void SendPositionStatus(bool isMinimal, bool isMaximal);
    // "set " + integer, shared by the concrete classes: false when the message is not of that form.
    static bool ParseSetMessage(const std::string& message, const char* head, int& value);

private:
    // The coasting of step 7: count the checkpoints passed, stop on the one the count ends on.
    int CoastUp(int old, int pos, int steps);
    int CoastDown(int old, int pos, int steps);
    void CheckAtRest(int pos);
    // Sends text to receiver unless it is the one sent last on that channel.
    static void SendIfChanged(const std::string& receiver, const std::string& text, std::string& last);

    int _speed = 1;
    std::string _minButtonName;
    std::string _maxButtonName;
    std::string _dispatcherName;
    std::set<int> _checkpoints;
    std::map<float, int> _speeds;
    ScrollStorageMode _storageMode = ScrollStorageMode::Object;
    ObjectSmartPointer<Variable<int>> _posVariable;
    ObjectSmartPointer<Variable<int>> _directionVariable;
    ObjectSmartPointer<Variable<int>> _prevDirectionVariable;
    ObjectSmartPointer<Variable<float>> _timeVariable;
    ObjectSmartPointer<Variable<int>> _nCheckpointsToGoVariable;
    int _direction = 0;
    int _prevDirection = 0;
    float _time = 0.0f;
    int _nCheckpointsToGo = 0;
    std::string _lastMinimalStatus;
    std::string _lastMaximalStatus;
    std::string _lastDispatcherStatus;
    float _pressTime = 0.0f;
    // At rest off a checkpoint (a position set there, a stored one from other data): said once,
    // not in every frame it lasts.
    bool _isOffCheckpointReported = false;
};
