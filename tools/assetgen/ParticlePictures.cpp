/*
 * Draws the white particle pictures with cairo on a Canvas. SoftDisc paints its radial fade
 * straight away. Star only adds a closed path, so each caller sets the star's colour and fills it
 * afterwards.
 */
#include "ParticlePictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// A white radial fade from the centre (opacity `core`) to nothing at the radius.
void SoftDisc(cairo_t* cr, double cx, double cy, double radius, double core) {
    // The stops at 0, half and full radius give opacity core, then 55% of it, then none; the arc
    // limits the fill to the circle the fade spans.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, core);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 1, 1, core * 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// A star of `points` tips between the outer and inner radius, turned by `turn` radians.
void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn) {
    // Vertices alternate between the outer and inner radius, π/points apart. Four points give
    // eight vertices 45° apart, and a turn of -π/2 puts the first tip straight up, since rows run
    // downwards.
    for (int i = 0; i < points * 2; ++i) {
        const double angle = turn + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + std::cos(angle) * r, y = cy + std::sin(angle) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

Picture DrawParticleDot(int size) {
    Canvas canvas(size, size);
    SoftDisc(canvas.Cr(), size / 2.0, size / 2.0, size / 2.0, 1.0);
    return canvas.ToPicture();
}

Picture DrawParticleSpark(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    SoftDisc(cr, c, c, c * 0.7, 0.6);
    Star(cr, c, c, 4, c * 0.95, c * 0.16, -kPi / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawParticleSheet(int frameSize, int columns, int rows) {
    Canvas canvas(frameSize * columns, frameSize * rows);
    cairo_t* cr = canvas.Cr();
    const int frames = columns * rows;
    for (int frame = 0; frame < frames; ++frame) {
        const double phase = double(frame) / frames;
        // Frame 5 of a four-column sheet lies in column 1, row 1, centred at 1.5 frameSize each
        // way; pulse runs between 0.55 and 0.95 over the sheet.
        const double cx = frameSize * (frame % columns + 0.5), cy = frameSize * (frame / columns + 0.5);
        const double pulse = 0.75 + 0.2 * std::sin(phase * 2 * kPi);
        SoftDisc(cr, cx, cy, frameSize * 0.45 * pulse, 0.5);
        // Over the whole sheet the star turns by a fifth of a circle, the spacing of its five
        // tips, so the last frame leads back into the first.
        Star(cr, cx, cy, 5, frameSize * 0.42 * pulse, frameSize * 0.18 * pulse, -kPi / 2 + phase * 2 * kPi / 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawParticleGlow(int size, bool diamond) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    if (!diamond) {
        SoftDisc(cr, c, c, c, 0.9);
        return canvas.ToPicture();
    }
    // The origin moves to the centre, turns 45° and shrinks to 0.7. The square of side c therefore
    // becomes a diamond of side 0.7c inside a halo of radius 0.7c.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, kPi / 4);
    cairo_scale(cr, 0.7, 0.7);
    SoftDisc(cr, 0, 0, c, 0.9);
    cairo_rectangle(cr, -c * 0.5, -c * 0.5, c, c);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen
