#include "FishArt.h"

#include "Canvas.h"
#include "WishArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr int kSideFrames = 8;
constexpr int kTurnFrames = 6;

struct FishLook {
    std::string name;
    int width, height;  // the picture
    double bodyLength;  // share of the width
    double bodyHeight;  // share of the height
    double r, g, b;     // body colour
    double r2, g2, b2;  // fins and stripes
    bool stripes;
};

// A side view facing left: an oval body, a tail that swings with the swim phase, a dorsal and a
// belly fin, an eye near the head. flap scales the tail's swing (the swim figures flap harder),
// bend bows the body as in a quick dart, squash flattens it as in a roll.
void DrawSide(cairo_t* cr, const FishLook& look, double phase, double flap, double bend, double squash) {
    const double w = look.width, h = look.height;
    const double cx = w * 0.45, cy = h * 0.5;
    const double bl = w * look.bodyLength / 2, bh = h * look.bodyHeight / 2 * squash;
    const double swing = std::sin(kTau * phase) * flap;
    // Tail: a fan behind the body whose tip swings up and down.
    cairo_set_source_rgba(cr, look.r2, look.g2, look.b2, 0.95);
    cairo_move_to(cr, cx + bl * 0.85, cy);
    cairo_line_to(cr, w - 2, cy - h * 0.32 + swing * h * 0.12);
    cairo_curve_to(cr, w - w * 0.08, cy + swing * h * 0.1, w - w * 0.08, cy + swing * h * 0.1, w - 2,
        cy + h * 0.32 + swing * h * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Fins above and below.
    cairo_move_to(cr, cx - bl * 0.2, cy - bh * 0.9);
    cairo_curve_to(cr, cx, cy - bh * 1.6, cx + bl * 0.4, cy - bh * 1.4, cx + bl * 0.55, cy - bh * 0.7);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy + bh * 0.9);
    cairo_curve_to(cr, cx + bl * 0.1, cy + bh * 1.45, cx + bl * 0.35, cy + bh * 1.3, cx + bl * 0.45, cy + bh * 0.7);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Body, bowed by bend.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, -bl, 0);
    cairo_curve_to(cr, -bl * 0.6, -bh * 1.3 + bend * h * 0.1, bl * 0.6, -bh * 1.1 - bend * h * 0.1, bl, 0);
    cairo_curve_to(cr, bl * 0.6, bh * 1.1 - bend * h * 0.1, -bl * 0.6, bh * 1.3 + bend * h * 0.1, -bl, 0);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, -bh, 0, bh);
    cairo_pattern_add_color_stop_rgb(shade, 0, look.r * 0.7, look.g * 0.7, look.b * 0.7);
    cairo_pattern_add_color_stop_rgb(shade, 0.45, look.r, look.g, look.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, std::min(1.0, look.r * 1.2 + 0.2), std::min(1.0, look.g * 1.2 + 0.2),
        std::min(1.0, look.b * 1.2 + 0.2));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    if (look.stripes) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source_rgba(cr, look.r2, look.g2, look.b2, 0.8);
        for (int k = 0; k < 3; ++k) cairo_rectangle(cr, -bl * 0.5 + k * bl * 0.45, -bh * 1.5, bl * 0.12, bh * 3);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        cairo_new_path(cr);
    }
    // Eye and gill.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, -bl * 0.62, -bh * 0.2, bh * 0.26, 0, kTau);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
    cairo_arc(cr, -bl * 0.65, -bh * 0.2, bh * 0.13, 0, kTau);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, -bl * 0.2, 0, bh * 0.7, kPi * 0.65, kPi * 1.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Picture SideFrame(const FishLook& look, int frame, double flap, double bend, double squash) {
    Canvas canvas(look.width, look.height);
    DrawSide(canvas.Cr(), look, double(frame) / kSideFrames, flap, bend, squash);
    return canvas.ToPicture();
}

// A turn from facing left (frame 0) to facing right (the last frame): the side view narrows to
// nothing and opens mirrored, and in the middle the fish shows its face (towards the viewer) or
// its back and tail (away from the viewer).
Picture TurnFrame(const FishLook& look, int frame, bool front) {
    Canvas canvas(look.width, look.height);
    cairo_t* cr = canvas.Cr();
    const double t = double(frame) / (kTurnFrames - 1);
    const double sx = std::cos(kPi * t);
    const double w = look.width, h = look.height;
    if (std::fabs(sx) > 0.15) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, 0);
        cairo_scale(cr, sx, 1);
        cairo_translate(cr, -w / 2, 0);
        DrawSide(cr, look, 0.25, 1, 0, 1);
        cairo_restore(cr);
    }
    const double open = 1 - std::fabs(sx);  // how much of the face or back shows
    if (open > 0.3) {
        const double rx = w * 0.16 * open, ry = h * look.bodyHeight / 2;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, look.r, look.g, look.b);
        cairo_fill(cr);
        if (front) {
            for (int side = -1; side <= 1; side += 2) {
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_arc(cr, w / 2 + side * rx * 0.55, h / 2 - ry * 0.25, ry * 0.25, 0, kTau);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
                cairo_arc(cr, w / 2 + side * rx * 0.55, h / 2 - ry * 0.25, ry * 0.12, 0, kTau);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.4, 0.1, 0.1);
            cairo_arc(cr, w / 2, h / 2 + ry * 0.35, ry * 0.15, 0, kTau);
            cairo_fill(cr);
        } else {
            cairo_set_source_rgba(cr, look.r2, look.g2, look.b2, 0.95);
            cairo_move_to(cr, w / 2, h / 2);
            cairo_line_to(cr, w / 2 - rx * 0.5, h * 0.05);
            cairo_line_to(cr, w / 2 + rx * 0.5, h * 0.05);
            cairo_close_path(cr);
            cairo_move_to(cr, w / 2, h / 2);
            cairo_line_to(cr, w / 2 - rx * 0.5, h * 0.95);
            cairo_line_to(cr, w / 2 + rx * 0.5, h * 0.95);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    return canvas.ToPicture();
}

// The soft dark patch under a fish.
Picture Shadow(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
            const double a = std::max(0.0, 1 - (dx * dx + dy * dy));
            uint8_t* p = picture.Pixel(x, y);
            p[0] = 10, p[1] = 20, p[2] = 30, p[3] = uint8_t(a * 110);
        }
    return picture;
}

// A small bubble with a bright rim and a glint.
Picture Bubble(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* fill = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.6, 0.8, 1.0, 0.15);
    cairo_pattern_add_color_stop_rgba(fill, 0.8, 0.45, 0.7, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.8, 0.92, 1.0, 0.9);
    cairo_set_source(cr, fill);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 0.5, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, size * 0.35, size * 0.35, size * 0.12, 0, kTau);
    cairo_fill(cr);
    return canvas.ToPicture();
}

// The net's bag: a mesh hanging from the rim; the back half darker, the front half a thinner
// mesh over the fish.
Picture NetBag(int width, int height, bool front) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, 4, 6);
    cairo_curve_to(cr, 4, height * 0.9, width - 4, height * 0.9, width - 4, 6);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.8, front ? 0.12 : 0.28);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.95, 0.95, 0.9, front ? 0.55 : 0.75);
    cairo_set_line_width(cr, 1);
    const int step = front ? 12 : 8;
    for (int k = -height; k < width + height; k += step) {
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k + height, height);
        cairo_move_to(cr, k, height);
        cairo_line_to(cr, k + height, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    return canvas.ToPicture();
}

// The rim: the back or front half of an ellipse of wire; the front half carries the handle.
Picture NetRim(int width, int height, bool front) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.55, 0.5, 0.45);
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height * 0.6);
    cairo_scale(cr, width / 2.0 - 4, height * 0.3);
    if (front)
        cairo_arc(cr, 0, 0, 1, 0, kPi);
    else
        cairo_arc(cr, 0, 0, 1, kPi, kTau);
    cairo_restore(cr);
    cairo_stroke(cr);
    if (front) {
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgb(cr, 0.45, 0.3, 0.15);
        cairo_move_to(cr, width - 6, height * 0.6);
        cairo_line_to(cr, width - 2, 2);
        cairo_stroke(cr);
    }
    return canvas.ToPicture();
}

void WriteKind(const GamePath& out, const FishLook& look, int extraSideViews) {
    const std::string base = "textures/tank/fish/" + look.name;
    for (int k = 0; k < kSideFrames; ++k) {
        const std::string n = std::to_string(k);
        WritePng(out(base + "_side" + n + ".png"), SideFrame(look, k, 1, 0, 1));
        // The figures: a hard flap, a dart with a bowed body, a roll.
        if (extraSideViews >= 1) WritePng(out(base + "_side_a" + n + ".png"), SideFrame(look, k, 2.2, 0, 1));
        if (extraSideViews >= 2)
            WritePng(out(base + "_side_b" + n + ".png"), SideFrame(look, k, 1.5, std::sin(kTau * k / kSideFrames), 1));
        if (extraSideViews >= 3)
            WritePng(out(base + "_side_c" + n + ".png"),
                SideFrame(look, k, 1, 0, 0.55 + 0.45 * std::fabs(std::cos(kPi * k / kSideFrames))));
    }
    for (int k = 0; k < kTurnFrames; ++k) {
        const std::string n = std::to_string(k);
        WritePng(out(base + "_front" + n + ".png"), TurnFrame(look, k, true));
        WritePng(out(base + "_back" + n + ".png"), TurnFrame(look, k, false));
    }
    WritePng(out(base + "_shadow.png"), Shadow(look.width, look.height / 3));
}

}  // namespace

void MakeFishArt(const GamePath& out) {
    WriteKind(out, {"goldfish", 96, 64, 0.62, 0.55, 0.98, 0.55, 0.12, 1.0, 0.78, 0.3, false}, 3);
    WriteKind(out, {"angelfish", 80, 96, 0.6, 0.5, 0.85, 0.85, 0.7, 0.25, 0.2, 0.15, true}, 0);
    WriteKind(out, {"neon", 48, 28, 0.66, 0.5, 0.2, 0.55, 0.95, 0.9, 0.15, 0.2, false}, 0);
    const FishLook guppy{"guppy", 60, 40, 0.58, 0.5, 0.55, 0.7, 0.95, 0.95, 0.45, 0.75, true};
    WriteKind(out, guppy, 0);
    // The shop's picture of the guppy, which the sample tank's wishes show.
    WritePng(out("textures/tank/fish/guppy_icon.png"), SideFrame(guppy, 0, 1, 0, 1));
    WritePng(out("textures/tank/fish/bubble_blue.png"), Bubble(16));
    WritePng(out("textures/tank/fish/sa4ok.png"), NetBag(130, 100, false));
    WritePng(out("textures/tank/fish/sa4ok_up.png"), NetBag(130, 100, true));
    WritePng(out("textures/tank/fish/net.png"), NetRim(150, 60, false));
    WritePng(out("textures/tank/fish/net_up.png"), NetRim(150, 60, true));
    MakeWishArt(out);
}

}  // namespace assetgen
