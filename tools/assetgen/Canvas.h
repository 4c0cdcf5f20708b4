#pragma once
#include "Picture.h"
#include "Turns.h"

#include <cairo.h>
#include <string>

namespace assetgen {

// A colour of three channels in 0..1, as cairo takes them.
struct Rgb {
    double r, g, b;
};

// A cairo drawing surface of a fixed size that turns into a Picture. Text is drawn from the
// DejaVu files themselves (not through fontconfig), so every machine draws the same pixels.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return _cr; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    void SetColor(double r, double g, double b, double a = 1.0);
    // Selects a DejaVu face (file name below the DejaVu folder) at a size in pixels.
    void SetFont(const std::string& ttfFile, double pixelSize);
    // Draws text with its horizontal centre at cx and its baseline at y.
    void CentredText(const std::string& utf8, double cx, double y);

    Picture ToPicture() const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Adds a closed path of a rectangle whose corners are quarter circles of radius r.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Adds a closed path of the ellipse around (cx, cy) with the radii rx and ry.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with the current source, then strokes its outline in an opaque colour.
void FillAndOutline(cairo_t* cr, double r, double g, double b, double lineWidth);

// A plate that labels stand on over a live picture (the tank's bars, the tank choice's corner):
// dark and nearly opaque with a light rim, so that they read the same over water, sand or a
// decoration.
Picture DrawReadingPlate(int width, int height);

// The folder of Debian's DejaVu fonts (fonts-dejavu-core).
std::string DejaVuPath(const std::string& ttfFile);

}  // namespace assetgen
