/*
 * Draws the gallery's control pictures with cairo. Each Draw function makes a Canvas of the
 * requested size, builds paths on its cairo context, fills or strokes them, and returns
 * canvas.ToPicture(). No state is shared between calls, so the pictures can be drawn in any order.
 * Two local helpers serve the teal button: FaceColors picks a gradient pair per state, and
 * FillGradient paints the current path top to bottom while keeping it for a later stroke.
 */
#include "GuiPictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// The top and bottom colours of a face per state; the disabled one is grey.
void FaceColors(FaceState state, double top[3], double bottom[3]) {
    // Row 0 is the top colour and row 1 the bottom. k brightens Active and darkens Pressed, and
    // fmin caps each channel at 1. For example, Active top blue is 0.8 * 1.25 = 1.0 and Active top
    // green is 0.9375. Disabled keeps k = 1, and its grey replaces the scaled colours afterwards.
    const double base[2][3] = {{0.25, 0.75, 0.8}, {0.03, 0.3, 0.42}};
    const double k = state == FaceState::Active ? 1.25 : state == FaceState::Pressed ? 0.7 : 1.0;
    for (int c = 0; c < 3; ++c) {
        top[c] = std::fmin(1.0, base[0][c] * k);
        bottom[c] = std::fmin(1.0, base[1][c] * k);
    }
    if (state == FaceState::Disabled) {
        for (int c = 0; c < 3; ++c) top[c] = 0.62, bottom[c] = 0.38;
    }
}

// The gradient runs vertically from y0 to y1, whatever the path's own bounds. fill_preserve leaves
// the path in place so the caller can stroke the same outline. The pattern can be destroyed once
// set, since cairo_set_source holds its own reference.
void FillGradient(cairo_t* cr, double y0, double y1, const double top[3], const double bottom[3]) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(face, 0, top[0], top[1], top[2]);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom[0], bottom[1], bottom[2]);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
}

}  // namespace

Picture DrawButtonFace(int width, int height, FaceState state) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    double top[3], bottom[3];
    FaceColors(state, top, bottom);
    // A pressed face shrinks by one more pixel on each side. Together with the swapped gradient
    // below, this makes it look sunk into the frame.
    const double inset = state == FaceState::Pressed ? 2.0 : 1.0;
    RoundedRectPath(cr, inset, inset, width - 2 * inset, height - 2 * inset, height * 0.32);
    // The swap comes after FaceColors, so the pressed face is the darkened pair lit from below.
    if (state == FaceState::Pressed) std::swap(top, bottom);
    // The gradient spans the full canvas height even though the path is inset. The stroke that
    // follows reuses the path this call preserved.
    FillGradient(cr, 0, height, top, bottom);
    cairo_set_source_rgb(cr, 0.02, 0.12, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (state != FaceState::Disabled) {
        // Gloss strip across the upper part of the face. For a 120 x 40 normal face it sits at (9,
        // 5), 102 wide and 12 tall, with a corner radius of 5.6. Disabled faces get no gloss.
        RoundedRectPath(cr, inset + 8, inset + 4, width - 2 * inset - 16, height * 0.3, height * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, state == FaceState::Active ? 0.35 : 0.22);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawButtonFrame(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The 3-pixel line is centred two pixels in, so it covers 0.5 to 3.5 pixels from each edge and
    // stays inside the canvas.
    RoundedRectPath(cr, 2, 2, width - 4, height - 4, (height - 4) * 0.36);
    cairo_set_source_rgb(cr, 0.95, 0.78, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawSinkFace(int size, FaceState state) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // Warm coral rather than the flat buttons' teal; darker when pressed.
    const double k = state == FaceState::Active ? 1.15 : state == FaceState::Pressed ? 0.75 : 1.0;
    // Only the top red channel can pass 1 under k = 1.15, so only it is clamped.
    const double top[3] = {std::fmin(1.0, 0.95 * k), 0.5 * k, 0.42 * k};
    const double bottom[3] = {0.6 * k, 0.16 * k, 0.14 * k};
    // The disc's radius is size/2 - 5. Its edge therefore lies under the bezel ring, which spans
    // size/2 - 6 to size/2 - 1.
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 5, 0, 2 * kPi);
    FillGradient(cr, 0, size, top, bottom);
    // FillGradient preserved the path, so it is cleared here.
    cairo_new_path(cr);
    return canvas.ToPicture();
}

Picture DrawSinkLight(int size, FaceState state) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double alpha = state == FaceState::Active ? 0.6 : state == FaceState::Pressed ? 0.2 : 0.4;
    // The ellipse is a unit circle drawn under a temporary scale. Restoring before the fill keeps
    // the path's shape but drops the transform. For size 64, the centre is (26.88, 20.48) and the
    // radii are 16.64 by 8.32.
    cairo_save(cr);
    cairo_translate(cr, size * 0.42, size * 0.32);
    cairo_scale(cr, size * 0.26, size * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawSinkBezel(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1, 0, 2 * kPi);
    // The inner circle runs the opposite way, so under cairo's default winding fill rule it stays
    // unfilled. The result is a 5-pixel ring.
    cairo_arc_negative(cr, size / 2.0, size / 2.0, size / 2.0 - 6, 2 * kPi, 0);
    cairo_set_source_rgb(cr, 0.55, 0.58, 0.62);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawPorthole(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, 2 * kPi);
    // The glass is left transparent inside 0.62 of the radius.
    cairo_arc_negative(cr, c, c, c * 0.62, 2 * kPi, 0);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 0, size, size);
    cairo_pattern_add_color_stop_rgb(brass, 0, 0.95, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgb(brass, 1, 0.55, 0.38, 0.12);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
    for (int i = 0; i < 8; ++i) {  // the bolts
        const double angle = i * kPi / 4;
        // The bolts sit at 45-degree steps on radius 0.81c, inside the brass ring. For size 100,
        // the ring spans 31 to 48, the bolts lie at 40.5, and each bolt's radius is 3.5.
        cairo_arc(cr, c + std::cos(angle) * c * 0.81, c + std::sin(angle) * c * 0.81, size * 0.035, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.4, 0.28, 0.1);
        cairo_fill(cr);
    }
    return canvas.ToPicture();
}

Picture DrawStar(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_move_to(cr, c, 0);
    // Even steps reach the outer radius and odd steps the inner one. The points therefore fall at
    // right, bottom, left and top (i = 2, 4, 6, 8), with thin waists between them.
    for (int i = 1; i <= 8; ++i) {
        const double angle = -kPi / 2 + i * kPi / 4;
        const double r = i % 2 == 0 ? c - 1 : c * 0.22;
        cairo_line_to(cr, c + std::cos(angle) * r, c + std::sin(angle) * r);
    }
    cairo_close_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.4, 0.6);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

Picture DrawLightRay(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // A trapezoid that is 40% of the width at the top and the full width at the bottom. It fades
    // from 0.75 alpha to fully clear.
    cairo_move_to(cr, width * 0.3, 0);
    cairo_line_to(cr, width * 0.7, 0);
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.9, 1, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.7, 0.9, 1, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return canvas.ToPicture();
}

Picture DrawColumn(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double capital = height * 0.25;
    cairo_pattern_t* stone = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(stone, 0, 0.55, 0.6, 0.62);
    cairo_pattern_add_color_stop_rgb(stone, 0.4, 0.9, 0.92, 0.9);
    cairo_pattern_add_color_stop_rgb(stone, 1, 0.45, 0.5, 0.55);
    cairo_set_source(cr, stone);
    // All three rectangles share one horizontal stone gradient, lightest at 0.4 of the width. The
    // middle half of the height holds only the shaft, so repeating any row there stretches the
    // column evenly.
    cairo_rectangle(cr, 0, 0, width, capital);                  // the capital
    cairo_rectangle(cr, 0, height - capital, width, capital);   // the base
    cairo_rectangle(cr, width * 0.15, 0, width * 0.7, height);  // the shaft, plain in the middle row
    cairo_fill(cr);
    cairo_pattern_destroy(stone);
    cairo_set_source_rgba(cr, 0.2, 0.25, 0.3, 0.6);
    cairo_set_line_width(cr, 2);
    // Grooves three pixels inside the capital's lower edge and the base's upper edge. At height
    // 200, they fall at y = 47 and y = 153.
    cairo_move_to(cr, 0, capital - 3);
    cairo_line_to(cr, width, capital - 3);
    cairo_move_to(cr, 0, height - capital + 3);
    cairo_line_to(cr, width, height - capital + 3);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

Picture DrawBackdrop(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, width, height);
    const double top[3] = {0.1, 0.35, 0.5}, bottom[3] = {0.01, 0.05, 0.15};
    FillGradient(cr, 0, height, top, bottom);
    return canvas.ToPicture();
}

Picture DrawPearl(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, 2 * kPi);
    // The gradient starts from a small circle up and left of the centre, so the highlight sits
    // off-centre.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(c * 0.7, c * 0.65, 1, c, c, c);
    cairo_pattern_add_color_stop_rgb(sheen, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(sheen, 0.6, 0.92, 0.88, 0.95);
    cairo_pattern_add_color_stop_rgb(sheen, 1, 0.7, 0.68, 0.8);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    return canvas.ToPicture();
}

Picture DrawNoteCard(int width, int height, const std::string& text) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    RoundedRectPath(cr, 2, 2, width - 4, height - 4, 14);
    cairo_set_source_rgba(cr, 0.98, 0.95, 0.85, 0.95);
    FillAndOutline(cr, 0.6, 0.45, 0.2, 3);
    // The text size follows the card's height. For example, a 60-pixel card gets 16.8-pixel text.
    canvas.SetFont("DejaVuSans-Bold.ttf", height * 0.28);
    canvas.SetColor(0.25, 0.2, 0.1);
    canvas.CentredText(text, width / 2.0, height * 0.6);
    return canvas.ToPicture();
}

Picture DrawStageFrame(int innerWidth, int innerHeight, int border) {
    const int width = innerWidth + 2 * border, height = innerHeight + 2 * border;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The hole keeps square corners: the scene below is clipped to a plain rectangle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectPath(cr, 0.5, 0.5, width - 1, height - 1, border * 1.4);
    cairo_rectangle(cr, border, border, innerWidth, innerHeight);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(brass, 0, 0.95, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgb(brass, 1, 0.5, 0.34, 0.1);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
    // A dark line along the window's edge and a light one along the rim's, for depth.
    cairo_set_line_width(cr, 2);
    // This 2-pixel line is centred one pixel outside the window. It covers border - 2 to border,
    // so it lies on the rim and never over the scene.
    cairo_rectangle(cr, border - 1, border - 1, innerWidth + 2, innerHeight + 2);
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.03, 0.9);
    cairo_stroke(cr);
    RoundedRectPath(cr, 2, 2, width - 4, height - 4, border * 1.2);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen
