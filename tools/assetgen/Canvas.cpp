/*
 * Canvas owns a cairo ARGB32 image surface and the context drawing on it, made together in the
 * constructor and freed in the destructor; callers draw through Cr() or the colour and text
 * helpers, then ToPicture copies the pixels out as straight RGBA. Fonts are opened straight from
 * DejaVu files through FreeType and kept for the program's life, one cairo face per file name,
 * shared by every canvas. The free path helpers add shapes to any cairo context, and
 * DrawReadingPlate uses them to make a finished picture.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>

namespace assetgen {

std::string DejaVuPath(const std::string& ttfFile) { return "/usr/share/fonts/truetype/dejavu/" + ttfFile; }

namespace {

// Faces live as long as the program: cairo keeps using them inside its font caches.
cairo_font_face_t* Face(const std::string& ttfFile) {
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    // FreeType is started on the first face asked for, and the library then serves every later
    // face.
    if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    auto found = faces.find(ttfFile);
    if (found != faces.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, DejaVuPath(ttfFile).c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open font " + DejaVuPath(ttfFile));
    // The FreeType face stays open because cairo reads glyphs from it; asking again for the same
    // file returns this cached face.
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[ttfFile] = cairoFace;
    return cairoFace;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    // cairo hands back a surface in an error state rather than null, for instance for a negative
    // size, so its status is checked here.
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface failed");
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::SetColor(double r, double g, double b, double a) { cairo_set_source_rgba(_cr, r, g, b, a); }

void Canvas::SetFont(const std::string& ttfFile, double pixelSize) {
    cairo_set_font_face(_cr, Face(ttfFile));
    cairo_set_font_size(_cr, pixelSize);
    // Grey antialiasing and no hinting: the same pixels whatever the machine's font settings say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(_cr, options);
    cairo_font_options_destroy(options);
}

void Canvas::CentredText(const std::string& utf8, double cx, double y) {
    cairo_text_extents_t extents;
    cairo_text_extents(_cr, utf8.c_str(), &extents);
    // Centring uses the advance width, not the inked extent: text advancing 40 at cx 100 starts at
    // x 80.
    cairo_move_to(_cr, cx - extents.x_advance / 2.0, y);
    cairo_show_text(_cr, utf8.c_str());
}

Picture Canvas::ToPicture() const {
    cairo_surface_flush(_surface);
    Picture picture(_width, _height);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        // Rows are addressed by the surface's stride, which may be wider than four bytes times the
        // width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < _width; ++x) {
            // cairo keeps premultiplied native-endian ARGB; files want straight RGBA.
            const uint32_t v = row[x];
            // Reading a whole native-endian word puts alpha in the top byte whatever the machine's
            // byte order.
            const uint32_t a = v >> 24;
            uint8_t* p = picture.Pixel(x, y);
            p[3] = uint8_t(a);
            // Fully transparent pixels skip the division below, which would divide by zero.
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c) {
                // c 0, 1 and 2 shift by 16, 8 and 0, taking red, green and blue.
                const uint32_t premultiplied = (v >> (16 - 8 * c)) & 0xFF;
                // Adding a/2 rounds: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128.
                p[c] = uint8_t((premultiplied * 255 + a / 2) / a);
            }
        }
    }
    return picture;
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale shapes only the arc; restoring before any stroke keeps the line width unscaled.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void FillAndOutline(cairo_t* cr, double r, double g, double b, double lineWidth) {
    // The fill uses the caller's source; preserving the path lets the outline follow it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

Picture DrawReadingPlate(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The 1.5 inset keeps the 1.5-wide rim stroke inside the canvas.
    RoundedRectPath(cr, 1.5, 1.5, width - 3, height - 3, 10);
    cairo_set_source_rgba(cr, 0.03, 0.09, 0.16, 0.82);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.75, 0.9, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.ToPicture();
}

}  // namespace assetgen
