/*
 * Makes a picture object from a texture resource and draws it at the local origin of the frame its
 * tracks set up.
 */
#include "animation/movies/player/MoviePlayerPicture.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/xml/ElementReader.h"

MoviePlayerPicture::MoviePlayerPicture(const ElementReader& element, int frameCount)
    : MoviePlayerStaticObject(element, "picture") {
    if (Require(element, "resId")) {
        _texture = movieEditorResMgr.GetTexture(element.GetString("resId"));
        if (_texture == NULL) Spoil();  // the registry has said which id it lacks
    }
    // Called even when the texture is missing, so track faults are reported as well.
    LoadInterpolator(element, new PictureInterpolator(this, frameCount));
}

void MoviePlayerPicture::DrawContent() {
    if (_texture != NULL) _texture->Draw(Point(0, 0));
}
