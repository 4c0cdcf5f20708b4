#pragma once
#include "animation/movies/player/MoviePlayerObject.h"
#include "engine/textures/Texture.h"

// A texture of the movie's resources: <picture id="reef" resId="reef" luaFunction="...">, then
// the tracks and triggers. Drawn whole with its bottom-left corner at the local origin.
class MoviePlayerPicture : public MoviePlayerStaticObject {
public:
    MoviePlayerPicture(const ElementReader& element, int frameCount);

    void DrawContent() override;

private:
    ObjectSmartPointer<Texture> _texture;
};
