#pragma once
#include <string>

// What the image information cache knows of one picture, without its pixels.
struct ImageFileInfo {
    std::string fileName;  // the path exactly as textures ask for it (matched case-sensitively)
    int width = 0;
    int height = 0;
    int origWidth = 0;  // the size before power-of-two padding, as the asking Image held it
    int origHeight = 0;
    int components = 0;
    bool alphaChannel = false;
};
