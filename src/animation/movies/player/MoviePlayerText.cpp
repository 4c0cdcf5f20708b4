#include "animation/movies/player/MoviePlayerText.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"

namespace {

const EnumName<int> ALIGNS[] = {{"left", 0}, {"right", 1}, {"center", 2}};

}  // namespace

MoviePlayerText::MoviePlayerText(const ElementReader& element, int frameCount)
    : MoviePlayerStaticObject(element, "text") {
    bool complete = Require(element, "resId");
    complete = Require(element, "width") && complete;
    if (complete) {
        const ObjectSmartPointer<MovieEditorTextResource> text = movieEditorResMgr.GetText(element.GetString("resId"));
        // A missing or unknown alignment is reported and the text is set flush left.
        const int align = element.GetEnum("align", ALIGNS);
        if (text == NULL)
            Spoil();  // the registry has said which id it lacks
        else
            _texture = text->Render(element.GetSize("width"), align);
    }
    LoadInterpolator(element, new PictureInterpolator(this, frameCount));
}

void MoviePlayerText::DrawContent() {
    if (_texture == nullptr) return;
    Render::device.BindTexture(*_texture);
    _texture->Draw(Point(0, 0));
}
