/*
 * Ties fifteen distinct type names to ControlFactory::Create, each instantiated for the class of
 * the same name. The names follow the class names exactly, so renaming a class here does not
 * rename the type that the factory knows.
 */
#include "gui/panels/PanelRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/panels/ColorControl.h"
#include "gui/panels/ColorRectangleControl.h"
#include "gui/panels/FixedAlphaControl.h"
#include "gui/panels/MessageDrawControl.h"
#include "gui/panels/PulseControl.h"
#include "gui/panels/masks/RectangleChildrenMaskControl.h"
#include "gui/panels/RectangleFrameControl.h"
#include "gui/panels/SingletonAdapterControl.h"
#include "gui/panels/masks/TextureChildrenMaskControl.h"
#include "gui/panels/TextureFrameControl.h"
#include "gui/panels/zoom/TooltipZoomControl.h"
#include "gui/panels/zoom/XYZoomControl.h"
#include "gui/panels/ZeroAlphaControl.h"
#include "gui/panels/zoom/ZoomChangeControl.h"
#include "gui/panels/zoom/ZoomControl.h"

void RegisterPanelControls() {
    // PulseControl and TooltipZoomControl below derive from CommonZoomControl, which scales its
    // children about its own screen position and maps the mouse back for them.
    ControlFactory::RegisterControl("ZoomControl", ControlFactory::Create<ZoomControl>);
    ControlFactory::RegisterControl("XYZoomControl", ControlFactory::Create<XYZoomControl>);
    ControlFactory::RegisterControl("ZoomChangeControl", ControlFactory::Create<ZoomChangeControl>);
    ControlFactory::RegisterControl("PulseControl", ControlFactory::Create<PulseControl>);
    ControlFactory::RegisterControl("TooltipZoomControl", ControlFactory::Create<TooltipZoomControl>);
    // Both frames clip their children. RectangleFrameControl clips to a width and height it reads,
    // and TextureFrameControl clips to its picture's rectangle and draws the picture on top.
    ControlFactory::RegisterControl("RectangleFrameControl", ControlFactory::Create<RectangleFrameControl>);
    ControlFactory::RegisterControl("TextureFrameControl", ControlFactory::Create<TextureFrameControl>);
    ControlFactory::RegisterControl("ColorRectangleControl", ControlFactory::Create<ColorRectangleControl>);
    // The two masks share CommonChildrenMaskControl and differ only in the hit test: a read
    // rectangle, or a picture's transparent pixels.
    ControlFactory::RegisterControl(
        "RectangleChildrenMaskControl", ControlFactory::Create<RectangleChildrenMaskControl>);
    ControlFactory::RegisterControl("TextureChildrenMaskControl", ControlFactory::Create<TextureChildrenMaskControl>);
    // FixedAlphaControl multiplies alpha by its factor. ZeroAlphaControl draws with alpha 0, so
    // its children still run but show nothing.
    ControlFactory::RegisterControl("FixedAlphaControl", ControlFactory::Create<FixedAlphaControl>);
    ControlFactory::RegisterControl("ZeroAlphaControl", ControlFactory::Create<ZeroAlphaControl>);
    ControlFactory::RegisterControl("ColorControl", ControlFactory::Create<ColorControl>);
    // SingletonAdapterControl answers (0, 0) as its screen position. MessageDrawControl draws its
    // children according to messages.
    ControlFactory::RegisterControl("SingletonAdapterControl", ControlFactory::Create<SingletonAdapterControl>);
    ControlFactory::RegisterControl("MessageDrawControl", ControlFactory::Create<MessageDrawControl>);
}
