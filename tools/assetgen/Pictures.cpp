/*
 * Draws the game's cursors, icon, fish, plants, bubbles, shell, buttons, loading bar pieces and
 * scenes with cairo on a Canvas; each function returns the canvas as a Picture. The shared helpers
 * draw onto any cairo context at a given point, so the icon, splash and intro reuse the same fish
 * and bubbles under their own transforms. Random placement comes from Lcg with a fixed seed. Every
 * value drawn changes what later calls get, so the order of Next calls fixes the picture.
 */
#include "Pictures.h"
#include "Canvas.h"

#include <cmath>

namespace assetgen {

namespace {

// A tiny fixed-seed generator: the same scene every run.
class Lcg {
public:
    // Multiplying by an odd constant keeps distinct seeds distinct, and the +1 gives seed 0 a
    // nonzero start.
    explicit Lcg(unsigned seed) : _state(seed * 2654435761u + 1u) {}
    double Next() {  // 0 <= value < 1
        _state = _state * 1664525u + 1013904223u;
        // With a 32-bit unsigned, shifting out eight bits leaves 24, so dividing by 2^24 always
        // lands below 1.
        return double(_state >> 8) / double(1u << 24);
    }

private:
    unsigned _state;
};

// Fills with the colour, then strokes the same path in the shared dark outline colour.
// fill_preserve keeps the path for the stroke, and the stroke clears it for the next shape.
void OutlinedFill(cairo_t* cr, double r, double g, double b, double lineWidth) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.08, 0.15);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws a right-facing fish centred on (cx, cy), with the tail tip at -0.5 length, the body
// reaching 0.36 length, and a height of half the length. Parts go back to front, so the body
// covers the roots of the tail and fin. save/restore leave the caller's transform as it was.
void DrawFishAt(cairo_t* cr, double cx, double cy, double length, const FishColors& c) {
    const double h = length * 0.5;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Tail
    cairo_move_to(cr, -length * 0.30, 0);
    cairo_line_to(cr, -length * 0.50, -h * 0.45);
    cairo_line_to(cr, -length * 0.45, 0);
    cairo_line_to(cr, -length * 0.50, h * 0.45);
    cairo_close_path(cr);
    OutlinedFill(cr, c.stripe[0], c.stripe[1], c.stripe[2], length * 0.02);
    // Back fin
    cairo_move_to(cr, -length * 0.12, -h * 0.30);
    cairo_curve_to(cr, -length * 0.05, -h * 0.75, length * 0.10, -h * 0.70, length * 0.12, -h * 0.30);
    cairo_close_path(cr);
    OutlinedFill(cr, c.stripe[0], c.stripe[1], c.stripe[2], length * 0.02);
    // Body
    cairo_save(cr);
    // Scaling turns the unit circle into an ellipse 0.72 length wide. Restoring before the stroke
    // keeps the outline's width unscaled, because a path keeps its shape once it is added.
    cairo_scale(cr, length * 0.36, h * 0.40);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // The shading runs over the ellipse's height, from the body colour on top to 60% of it at the
    // bottom.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, -h * 0.4, 0, h * 0.4);
    cairo_pattern_add_color_stop_rgb(shade, 0, c.body[0], c.body[1], c.body[2]);
    cairo_pattern_add_color_stop_rgb(shade, 1, c.body[0] * 0.6, c.body[1] * 0.6, c.body[2] * 0.6);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.05, 0.08, 0.15);
    cairo_set_line_width(cr, length * 0.02);
    cairo_stroke(cr);
    // Stripes
    cairo_set_source_rgba(cr, c.stripe[0], c.stripe[1], c.stripe[2], 0.85);
    cairo_set_line_width(cr, length * 0.04);
    // Two stripes sit at -0.12 and 0.04 of the length, each bowed 0.03 towards the head.
    for (double sx : {-0.12, 0.04}) {
        cairo_move_to(cr, length * sx, -h * 0.36);
        cairo_curve_to(cr, length * (sx + 0.03), -h * 0.1, length * (sx + 0.03), h * 0.1, length * sx, h * 0.36);
        cairo_stroke(cr);
    }
    // Eye
    cairo_arc(cr, length * 0.22, -h * 0.08, length * 0.045, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The pupil sits 0.01 length ahead of the white's centre, so the fish looks forward.
    cairo_arc(cr, length * 0.23, -h * 0.08, length * 0.022, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The gradient's focus sits up and left of the centre, so the bubble is faint inside and bright at
// the rim. opacity scales every alpha, and a small spot adds the shine.
void DrawBubbleAt(cairo_t* cr, double cx, double cy, double radius, double opacity) {
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.3, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.35 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 0.8, 0.6, 0.85, 1, 0.15 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.8, 0.95, 1, 0.9 * opacity);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_arc(cr, cx - radius * 0.35, cy - radius * 0.35, radius * 0.2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * opacity);
    cairo_fill(cr);
}

void WaterGradient(cairo_t* cr, int width, int height, double top[3], double bottom[3]) {
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(water, 0, top[0], top[1], top[2]);
    cairo_pattern_add_color_stop_rgb(water, 1, bottom[0], bottom[1], bottom[2]);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
}

// Each leaf takes three random values in a fixed order. spread centres the leaves on the base:
// five leaves with height 100 get spread -16, -8, 0, 8, 16, start at 0.3 of that spread and end at
// 1.4 of it plus half the sway. The round line cap stays set on the context afterwards.
void DrawPlantAt(cairo_t* cr, double baseX, double baseY, double height, int leaves, Lcg& random) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < leaves; ++i) {
        const double spread = (i - (leaves - 1) / 2.0) * height * 0.08;
        const double tall = height * (0.6 + 0.4 * random.Next());
        const double sway = height * (random.Next() - 0.5) * 0.5;
        const double shade = 0.45 + 0.35 * random.Next();
        cairo_move_to(cr, baseX + spread * 0.3, baseY);
        cairo_curve_to(cr, baseX + spread + sway, baseY - tall * 0.35, baseX + spread - sway, baseY - tall * 0.7,
            baseX + spread * 1.4 + sway * 0.5, baseY - tall);
        cairo_set_source_rgb(cr, 0.1, shade, 0.25);
        cairo_set_line_width(cr, height * 0.06);
        cairo_stroke(cr);
    }
}

}  // namespace

Picture DrawCursor(CursorKind kind) {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Cr();
    switch (kind) {
        case CursorKind::Normal:  // tip at column 4, row 1
            cairo_move_to(cr, 4, 1);
            cairo_line_to(cr, 4, 24);
            cairo_line_to(cr, 10, 18.5);
            cairo_line_to(cr, 14, 27);
            cairo_line_to(cr, 18, 25);
            cairo_line_to(cr, 14, 17);
            cairo_line_to(cr, 21, 17);
            cairo_close_path(cr);
            OutlinedFill(cr, 0.95, 0.97, 1.0, 1.5);
            break;
        case CursorKind::Active:
        case CursorKind::Pressed: {  // fingertip at column 7, row 1
            // Pressed curls the hand (a shorter palm) but keeps the fingertip on the hot spot.
            const bool pressed = kind == CursorKind::Pressed;
            // The finger is drawn first and the palm over its lower end, so the palm's outline
            // cuts across the finger.
            RoundedRectPath(cr, 4.5, 1, 5, 17, 2.5);
            OutlinedFill(cr, 1.0, 0.9, 0.75, 1.5);
            RoundedRectPath(cr, 4, 12, 18, pressed ? 13 : 17, 5);
            OutlinedFill(cr, pressed ? 0.95 : 1.0, pressed ? 0.8 : 0.9, pressed ? 0.6 : 0.75, 1.5);
            cairo_set_source_rgb(cr, 0.05, 0.08, 0.15);
            cairo_set_line_width(cr, 1);
            for (double x : {12.0, 16.5}) {
                cairo_move_to(cr, x, 13);
                cairo_line_to(cr, x, 19);
                cairo_stroke(cr);
            }
            break;
        }
        case CursorKind::Forbidden:  // centred on (15, 15)
            // The centre 15.5 is the middle of pixel 15. The ring is stroked 4 wide, and the disc
            // inside is tinted faintly.
            cairo_arc(cr, 15.5, 15.5, 12, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
            cairo_set_line_width(cr, 4);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_fill(cr);
            cairo_move_to(cr, 7, 7);
            cairo_line_to(cr, 24, 24);
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
    }
    return canvas.ToPicture();
}

Picture DrawIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // Drawn on a 32-pixel grid, the window icon's size, and scaled for the desktop's larger ones.
    cairo_scale(cr, size / 32.0, size / 32.0);
    RoundedRectPath(cr, 1, 1, 30, 30, 6);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.2, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.02, 0.15, 0.4);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    // The fish spans columns 4 to about 24.6 and is centred a pixel below the middle.
    DrawFishAt(cr, 16, 17, 24, FishColors{{1.0, 0.55, 0.1}, {1.0, 0.9, 0.8}});
    return canvas.ToPicture();
}

Picture DrawFish(int width, int height, const FishColors& colors) {
    Canvas canvas(width, height);
    // A length of 0.96 of the width puts the tail tip 0.02 width from the left edge, room for an
    // outline 0.02 length wide.
    DrawFishAt(canvas.Cr(), width * 0.5, height * 0.5, width * 0.96, colors);
    return canvas.ToPicture();
}

Picture DrawFishSwimFrame(int width, int height, const FishColors& colors, int frame, int frames) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // phase goes once around the circle over the frames, so frame 0 and frame frames match and the
    // loop closes. The fish bobs by 6% of the height and tilts by up to 0.08 radians.
    const double phase = 2 * kPi * frame / frames;
    cairo_translate(cr, width * 0.5, height * 0.5 + height * 0.06 * std::sin(phase));
    cairo_rotate(cr, 0.08 * std::cos(phase));
    DrawFishAt(cr, 0, 0, width * 0.9, colors);
    return canvas.ToPicture();
}

Picture DrawPlant(int width, int height, int leaves, unsigned seed) {
    Canvas canvas(width, height);
    Lcg random(seed);
    // The plant grows from 4% above the bottom to 0.92 of the height, and the same seed gives the
    // same leaves.
    DrawPlantAt(canvas.Cr(), width * 0.5, height - height * 0.04, height * 0.92, leaves, random);
    return canvas.ToPicture();
}

Picture DrawBubble(int size) {
    Canvas canvas(size, size);
    DrawBubbleAt(canvas.Cr(), size / 2.0, size / 2.0, size / 2.0 - 1, 1.0);
    return canvas.ToPicture();
}

Picture DrawBubblePopStrip(int frameSize, int frames) {
    Canvas canvas(frameSize * frames, frameSize);
    cairo_t* cr = canvas.Cr();
    for (int i = 0; i < frames; ++i) {
        // t runs from 0 to 1 across the strip, so frames must be at least 2. With 6 frames, t is
        // 0, 0.2 and 0.4 (a bubble at 0.8, 0.88 and 0.96 of the full radius), then 0.6, 0.8 and 1.
        const double t = double(i) / double(frames - 1);
        const double cx = frameSize * (i + 0.5), cy = frameSize * 0.5;
        if (t < 0.5) {
            DrawBubbleAt(cr, cx, cy, (frameSize / 2.0 - 2) * (0.8 + 0.4 * t), 1.0);
            continue;
        }
        // The bubble bursts into droplets that fly apart and fade.
        const double k = (t - 0.5) * 2;
        for (int d = 0; d < 8; ++d) {
            const double angle = d * kPi / 4;
            const double r = frameSize * (0.2 + 0.25 * k);
            cairo_arc(cr, cx + std::cos(angle) * r, cy + std::sin(angle) * r, 2.5 * (1 - k) + 0.5, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.85, 0.95, 1, 1 - k);
            cairo_fill(cr);
        }
    }
    return canvas.ToPicture();
}

Picture DrawShell(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double s = size;
    // The outline runs from the hinge at the bottom through nine points on the upper half circle
    // (angles π to 2π, where sine is negative, so above 0.55 size) and back to the hinge. Seven
    // ribs then fan out from just above the hinge.
    cairo_move_to(cr, s * 0.5, s * 0.92);
    for (int i = 0; i <= 8; ++i) {
        const double angle = kPi + kPi * i / 8.0;
        const double r = s * 0.44;
        cairo_line_to(cr, s * 0.5 + std::cos(angle) * r, s * 0.55 + std::sin(angle) * r);
    }
    cairo_close_path(cr);
    OutlinedFill(cr, 0.98, 0.8, 0.7, s * 0.03);
    cairo_set_source_rgba(cr, 0.7, 0.4, 0.35, 0.8);
    cairo_set_line_width(cr, s * 0.025);
    for (int i = 1; i < 8; ++i) {
        const double angle = kPi + kPi * i / 8.0;
        cairo_move_to(cr, s * 0.5, s * 0.9);
        cairo_line_to(cr, s * 0.5 + std::cos(angle) * s * 0.4, s * 0.55 + std::sin(angle) * s * 0.4);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

Picture DrawButton(int width, int height, ButtonState state) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Over brightens the colours by 15%. Pressed darkens them to 80% and pulls the button in one
    // more pixel on each side.
    const double lift = state == ButtonState::Over ? 1.15 : state == ButtonState::Pressed ? 0.8 : 1.0;
    const double inset = state == ButtonState::Pressed ? 2 : 1;
    RoundedRectPath(cr, inset, inset, width - 2 * inset, height - 2 * inset, height * 0.4);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.35 * lift, 0.75 * lift, 0.95 * lift);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.05 * lift, 0.3 * lift, 0.6 * lift);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_source_rgb(cr, 0.02, 0.1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A translucent strip, 6 pixels in from the sides and 35% of the height tall, gives the face
    // its gloss.
    RoundedRectPath(cr, inset + 6, inset + 3, width - 2 * inset - 12, height * 0.35, height * 0.17);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    return canvas.ToPicture();
}

Picture DrawProgressPiece(BarPiece piece, int height) {
    // The loading bar's full length is the three pieces' widths added up, so the body's width
    // is what makes the bar long; the bar draws it stretched or cut to the length it shows.
    const int width = piece == BarPiece::Body ? 352 : height / 2 + 4;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // For height 24, an end piece is 16 wide and r is 11. The Start arc runs through the left from
    // the bottom (12, 23) to the top (12, 1). Its lines then follow rows 1 and 23 to the right
    // edge, the same rows the body fills.
    const double r = height / 2.0 - 1;
    if (piece == BarPiece::Start) {  // a rounded left end, open to the right
        cairo_arc(cr, r + 1, height / 2.0, r, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, width, 1);
        cairo_line_to(cr, width, height - 1);
    } else if (piece == BarPiece::End) {
        // The End piece mirrors Start: its arc's centre is 4 from the left, and the path closes
        // through the left edge.
        cairo_arc(cr, width - r - 1, height / 2.0, r, -kPi / 2, kPi / 2);
        cairo_line_to(cr, 0, height - 1);
        cairo_line_to(cr, 0, 1);
    } else {  // the body is stretched between the two ends
        cairo_rectangle(cr, 0, 1, width, height - 2);
    }
    cairo_close_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(glow, 0, 0.6, 1.0, 0.7);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.05, 0.5, 0.25);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToPicture();
}

// withRays draws 12 extra random values, so the same seed gives different sand, stones and plants
// with and without rays.
Picture DrawUnderwaterScene(int width, int height, unsigned seed, bool withRays) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    Lcg random(seed);
    double top[3] = {0.15, 0.55, 0.8}, bottom[3] = {0.01, 0.12, 0.3};
    WaterGradient(cr, width, height, top, bottom);
    if (withRays)
        for (int i = 0; i < 6; ++i) {
            // Six rays spaced 0.16 width apart, each slanting left as it falls to 0.85 of the
            // height and widening from 0.06 to 0.07 width.
            const double x = width * (0.1 + 0.16 * i + 0.05 * random.Next());
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + width * 0.06, 0);
            cairo_line_to(cr, x - width * 0.05, height * 0.85);
            cairo_line_to(cr, x - width * 0.12, height * 0.85);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.06 + 0.04 * random.Next());
            cairo_fill(cr);
        }
    // Sand with a few stones
    cairo_move_to(cr, 0, height * 0.82);
    // Nine points at random heights between 0.8 and 0.84 make the sand's top edge.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, width * i / 8.0, height * (0.8 + 0.04 * random.Next()));
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.76, 0.66, 0.45);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Each stone is a unit circle scaled into an ellipse, with the transform restored before
        // the fill.
        cairo_save(cr);
        cairo_translate(cr, width * random.Next(), height * (0.88 + 0.08 * random.Next()));
        cairo_scale(cr, width * (0.02 + 0.03 * random.Next()), height * 0.02);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        const double grey = 0.35 + 0.25 * random.Next();
        cairo_set_source_rgb(cr, grey, grey * 0.95, grey * 0.9);
        cairo_fill(cr);
    }
    // Five plants with five leaves each stand along the sand, and DrawPlantAt keeps drawing from
    // the same generator.
    for (int i = 0; i < 5; ++i)
        DrawPlantAt(cr, width * (0.05 + 0.22 * i + 0.05 * random.Next()), height * 0.86,
            height * (0.25 + 0.15 * random.Next()), 5, random);
    return canvas.ToPicture();
}

Picture DrawTitle(const std::string& subtitle) {
    Canvas canvas(512, 128);
    cairo_t* cr = canvas.Cr();
    canvas.SetFont("DejaVuSerif-Bold.ttf", 58);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "Corvala Dovra", &extents);
    // Centred on 256 by half the advance, with the baseline at 72; the subtitle's line sits below
    // at 112.
    cairo_move_to(cr, 256 - extents.x_advance / 2, 72);
    cairo_text_path(cr, "Corvala Dovra");
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.25);
    FillAndOutline(cr, 0.05, 0.1, 0.3, 3);
    canvas.SetFont("DejaVuSans.ttf", 26);
    canvas.SetColor(0.85, 0.95, 1.0);
    canvas.CentredText(subtitle, 256, 112);
    return canvas.ToPicture();
}

Picture DrawSplash() {
    // The scene is drawn first as a Picture and copied in as the background. Its water gradient
    // covers every pixel opaquely, so dropping alpha loses nothing.
    Picture scene = DrawUnderwaterScene(800, 600, 7, true);
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.Cr();
    cairo_surface_t* back = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    unsigned char* data = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint8_t* p = scene.Pixel(x, y);
            // RGB24 holds each pixel in a 32-bit word with red in bits 16 to 23 and the top byte
            // unused. Rows are stride bytes apart, which may be more than 4 × 800.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    // cairo needs mark_dirty after a surface's data is written directly, before the surface is
    // used as a source.
    cairo_surface_mark_dirty(back);
    cairo_set_source_surface(cr, back, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(back);
    DrawFishAt(cr, 250, 380, 160, FishColors{{1.0, 0.45, 0.1}, {1.0, 0.95, 0.9}});
    DrawFishAt(cr, 560, 300, 110, FishColors{{0.25, 0.5, 1.0}, {1.0, 0.9, 0.2}});
    // Twelve bubbles climb 24 pixels apart from y 330, wobbling up to 12 pixels sideways, with
    // radii 4 to 7.
    for (int i = 0; i < 12; ++i) DrawBubbleAt(cr, 320 + 12 * std::sin(i * 1.7), 330 - i * 24.0, 4 + i % 4, 0.9);
    canvas.SetFont("DejaVuSerif-Bold.ttf", 72);
    canvas.SetColor(1.0, 0.82, 0.3);
    canvas.CentredText("Corvala Dovra", 400, 170);
    // No words but the name: the splash shows before the game knows its language, and English
    // words there greeted a German start.
    return canvas.ToPicture();
}

Picture DrawIntroFrame(int width, int height, double seconds) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    double top[3] = {0.1, 0.45, 0.75}, bottom[3] = {0.0, 0.08, 0.22};
    WaterGradient(cr, width, height, top, bottom);
    // Sizes are given for a 320-wide screen and scaled by s, so width 640 gives s = 2. The fish
    // starts 60 units left of the screen and moves 130 units a second, bobbing 10 units.
    const double s = width / 320.0;
    // A fish crosses the screen while bubbles rise; the title fades in at the end.
    DrawFishAt(cr, -60 * s + seconds * 130 * s, height * 0.55 + 10 * s * std::sin(seconds * 3), 90 * s,
        FishColors{{1.0, 0.5, 0.1}, {1.0, 0.95, 0.9}});
    for (int i = 0; i < 10; ++i) {
        const double x = width * (0.08 + 0.09 * i);
        // fmod wraps each bubble's climb over height + 20, so it rises from the bottom, leaves at
        // the top and starts again. Each bubble rises at its own speed of 30 + 7i units a second.
        const double y = height - std::fmod(seconds * (30 + 7 * i) * s + i * 37 * s, double(height) + 20);
        DrawBubbleAt(cr, x, y, (3 + i % 3) * s, 0.9);
    }
    // fade stays 0 until 1.5 s and reaches 1 at 2.5 s, so at 2 s the title is half opaque.
    const double fade = std::min(1.0, std::max(0.0, (seconds - 1.5) / 1.0));
    if (fade > 0) {
        canvas.SetFont("DejaVuSerif-Bold.ttf", 34 * s);
        canvas.SetColor(1.0, 0.85, 0.3, fade);
        canvas.CentredText("Corvala Dovra", width / 2.0, height * 0.3);
    }
    return canvas.ToPicture();
}

}  // namespace assetgen
