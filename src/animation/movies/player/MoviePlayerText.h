#pragma once
#include "animation/movies/player/MoviePlayerObject.h"
#include "animation/movies/resources/OwnedRectangleTexture.h"

// A text of the movie's text files, rendered once into a picture when the movie loads:
// <text id="caption" resId="intro_line" width="400" align="center">, then the tracks and
// triggers. "align" is "left", "right" or "center"; another value, or none, is reported and
// gives left.
class MoviePlayerText : public MoviePlayerStaticObject {
public:
    MoviePlayerText(const ElementReader& element, int frameCount);

    void DrawContent() override;
    // The rendered text; null when the object has no text.
    const RectangleTexture* GetTexture() const { return _texture.get(); }

private:
    OwnedRectangleTexture _texture;
};
