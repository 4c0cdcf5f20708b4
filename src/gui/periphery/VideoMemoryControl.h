#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// A developer's read-out of the video memory the game's textures take: "Video: " + megabytes +
// "Mb", ending at its screen position (right-aligned), in the font of its child "font" ("name").
// It shows only while the global bool variable of its child "variable" ("name", "defaultValue")
// is true, read every frame, so a script switches it on and off at once. The figure is the
// render device's own count of the device textures' bytes (GL has no portable query).
class VideoMemoryControl : public MouseTransparentControl {
public:
    VideoMemoryControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}

    // The text, or "" while the variable is false.
    std::string GetText();

private:
    ObjectSmartPointer<PermanentVariableOrDef<Global, bool>> _variable;
    std::string _fontName;
};
