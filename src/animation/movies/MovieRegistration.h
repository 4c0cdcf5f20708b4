#pragma once

// Registers the movie controls with the control factory.
void RegisterMovieControls();
