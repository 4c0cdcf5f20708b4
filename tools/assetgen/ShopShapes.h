#pragma once
#include "Canvas.h"

#include <cairo.h>

namespace assetgen {

// The shop's panel, slots, icons, money board and dialog card are one shape: a rounded card
// filled with the source set before (a colour or a gradient) and edged with a rim of its own
// colour and width.
void FillFramedCard(cairo_t* cr, double x, double y, double w, double h, double radius, double rimWidth, double r,
    double g, double b, double a = 1.0);

}  // namespace assetgen
