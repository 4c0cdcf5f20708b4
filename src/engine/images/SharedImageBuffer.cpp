#include "engine/images/SharedImageBuffer.h"

namespace {
// Zero-initialised static storage: the pages are only touched when a picture needs them.
alignas(64) unsigned char sharedBuffer[SHARED_IMAGE_BUFFER_BYTES];
alignas(64) unsigned char decodeBuffer[SHARED_IMAGE_BUFFER_BYTES];
}  // namespace

unsigned char* SharedImageBuffer() { return sharedBuffer; }

unsigned char* DecodeBuffer() { return decodeBuffer; }
