#include "animation/movies/resources/TextureCutter.h"

#include "core/report/ReportError.h"
#include "engine/images/Image.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/textures/RectangleTexture.h"

#include <cstring>

bool TextureCutter::CheckData(const Image& img, int width, int height, int number) {
    if (width <= 0 || height <= 0 || width > img.width || height > img.height) return false;
    // A negative number would count cells from before the sheet's first.
    return number >= 0 && number < (img.height / height) * (img.width / width);
}

TextureCutter::TextureCutter(const Image& img, int width, int height, int number) {
    // The checks only reported before: a width of 0 went on to divide by it, and a cell beyond
    // the sheet copied rows from outside the picture. Such a cell is now left out.
    if (!CHECK(CheckData(img, width, height, number))) return;
    if (!CHECK(img.components == 3 || img.components == 4)) return;
    if (!CHECK(img.data != NULL)) return;
    _width = width;
    _height = height;
    _components = img.components;
    _alphaChannel = img.alphaChannel;
    const int columns = img.width / width;
    const int column = number % columns;
    const int row = number / columns;
    // Rows are as long as the picture's component count makes them: reading a 3-component sheet
    // as 4 bytes a pixel would run past its end.
    const size_t sheetRow = size_t(img.width) * size_t(img.components);
    const size_t cellRow = size_t(width) * size_t(img.components);
    const int firstRow = img.height - height * (row + 1);
    _pixels.resize(cellRow * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&_pixels[cellRow * size_t(y)],
            img.data + sheetRow * size_t(firstRow + y) + size_t(column) * size_t(width) * img.components, cellRow);
    _isValid = true;
}

RectangleTexture* TextureCutter::Cut() const {
    if (!_isValid || int64_t(_width) * _height > MAX_SQUARE) return nullptr;
    unsigned char* to = SharedImageBuffer();
    const size_t count = size_t(_width) * size_t(_height);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* from = &_pixels[i * size_t(_components)];
        to[i * 4 + 0] = from[0];
        to[i * 4 + 1] = from[1];
        to[i * 4 + 2] = from[2];
        to[i * 4 + 3] = _components == 4 ? from[3] : 255;
    }
    Image image;
    image.width = _width;
    image.height = _height;
    image.components = 4;
    image.alphaChannel = _alphaChannel;
    RectangleTexture* texture = new RectangleTexture();
    texture->SetImage(image);
    return texture;
}
