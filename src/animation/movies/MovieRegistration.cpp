/*
 * Binds the three movie control names to their factory functions, so XML elements with those names
 * are built as the matching control types.
 */
#include "animation/movies/MovieRegistration.h"

#include "animation/movies/player/MoviePlayerControl.h"
#include "animation/movies/MovieTextControl.h"
#include "animation/movies/MoviesControl.h"
#include "gui/framework/factory/ControlFactory.h"

void RegisterMovieControls() {
    ControlFactory::RegisterControl("MoviePlayerControl", ControlFactory::Create<MoviePlayerControl>);
    ControlFactory::RegisterControl("MoviesControl", ControlFactory::Create<MoviesControl>);
    ControlFactory::RegisterControl("MovieTextControl", ControlFactory::Create<MovieTextControl>);
}
