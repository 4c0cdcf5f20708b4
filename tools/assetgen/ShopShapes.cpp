/*
 * Fills a rounded card with the caller's source, then strokes the preserved path as a rim in the
 * given colour.
 */
#include "ShopShapes.h"

namespace assetgen {

void FillFramedCard(cairo_t* cr, double x, double y, double w, double h, double radius, double rimWidth, double r,
    double g, double b, double a) {
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
}

}  // namespace assetgen
