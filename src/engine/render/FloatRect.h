#pragma once

// Four floats: as a destination, a rectangle in logical screen units (left, right, bottom, top;
// y points up); as a source, a range of texture coordinates where 0 to 1 covers the whole
// picture and v = 0 is its bottom row.
struct FloatRect {
    float xStart = 0.0f;
    float xEnd = 0.0f;
    float yStart = 0.0f;
    float yEnd = 0.0f;

    FloatRect() = default;
    FloatRect(float xStart_, float xEnd_, float yStart_, float yEnd_)
        : xStart(xStart_), xEnd(xEnd_), yStart(yStart_), yEnd(yEnd_) {}

    // The whole picture.
    static FloatRect Whole() { return FloatRect(0.0f, 1.0f, 0.0f, 1.0f); }
};
