#include "animation/movies/MovieRegistration.h"

#include "animation/movies/MoviePlayerControl.h"
#include "gui/ControlFactory.h"

void RegisterMovieControls() {
    ControlFactory::RegisterControl("MoviePlayerControl", ControlFactory::Create<MoviePlayerControl>);
}
