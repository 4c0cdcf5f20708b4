#pragma once

// The preview picture the launcher shows in a host's window, embedded when the launcher is built
// (tools/assetgen draws it): red, green, blue per pixel, top row first.
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;
const unsigned char* PreviewPixels();
