/*
 * Binds seventeen type names to factory creators, so the control factory can build each of these
 * motion controls from its name. Each entry pairs a string with ControlFactory::Create
 * instantiated for the class that has that same name. The comments inside the function only group
 * the entries; the order of registration carries no meaning in the shown code.
 * RegisterMotionControls has to run before the factory is asked for any of these names.
 */
#include "gui/motion/MotionRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/motion/AlphaChangeControl.h"
#include "gui/motion/sensors/CatchClickControl.h"
#include "gui/motion/sensors/ClickToStartControl.h"
#include "gui/motion/sensors/DragSensorControl.h"
#include "gui/motion/FrameChangerControl.h"
#include "gui/motion/InOutMovingControl.h"
#include "gui/motion/McMovableTextureControl.h"
#include "gui/motion/sensors/MouseHandledSensorControl.h"
#include "gui/motion/sensors/MouseMovingListenControl.h"
#include "gui/motion/MovableTextureControl.h"
#include "gui/motion/MovingControl.h"
#include "gui/motion/PositionControl.h"
#include "gui/motion/RaisingTextureControl.h"
#include "gui/motion/RotationControl.h"
#include "gui/motion/SmartMoveControl.h"
#include "gui/motion/SmoothTextureChangerControl.h"
#include "gui/motion/ZoomAndMoveControl.h"

// The key string is the only link between a name and its class: a misspelled key registers the
// right class under another name, and a lookup by the right name then finds nothing.
void RegisterMotionControls() {
    // Movers.
    ControlFactory::RegisterControl("ZoomAndMoveControl", ControlFactory::Create<ZoomAndMoveControl>);
    ControlFactory::RegisterControl("InOutMovingControl", ControlFactory::Create<InOutMovingControl>);
    ControlFactory::RegisterControl("MovingControl", ControlFactory::Create<MovingControl>);
    ControlFactory::RegisterControl("SmartMoveControl", ControlFactory::Create<SmartMoveControl>);
    // Dragging.
    ControlFactory::RegisterControl("MovableTextureControl", ControlFactory::Create<MovableTextureControl>);
    ControlFactory::RegisterControl("McMovableTextureControl", ControlFactory::Create<McMovableTextureControl>);
    ControlFactory::RegisterControl("DragSensorControl", ControlFactory::Create<DragSensorControl>);
    // One visual property each.
    ControlFactory::RegisterControl("RotationControl", ControlFactory::Create<RotationControl>);
    ControlFactory::RegisterControl("RaisingTextureControl", ControlFactory::Create<RaisingTextureControl>);
    ControlFactory::RegisterControl("AlphaChangeControl", ControlFactory::Create<AlphaChangeControl>);
    ControlFactory::RegisterControl("FrameChangerControl", ControlFactory::Create<FrameChangerControl>);
    ControlFactory::RegisterControl("SmoothTextureChangerControl", ControlFactory::Create<SmoothTextureChangerControl>);
    // Sensors and markers.
    ControlFactory::RegisterControl("MouseMovingListenControl", ControlFactory::Create<MouseMovingListenControl>);
    ControlFactory::RegisterControl("MouseHandledSensorControl", ControlFactory::Create<MouseHandledSensorControl>);
    ControlFactory::RegisterControl("CatchClickControl", ControlFactory::Create<CatchClickControl>);
    ControlFactory::RegisterControl("ClickToStartControl", ControlFactory::Create<ClickToStartControl>);
    // PositionControl sits with the sensors and markers because it draws nothing and only answers
    // a position question.
    ControlFactory::RegisterControl("PositionControl", ControlFactory::Create<PositionControl>);
}
