/*
 * Checks power-of-two sides, uploads through the render device, then frees the image pixels, as
 * the destructor also does.
 */
#include "engine/render/OldTexture.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"

OldTexture::~OldTexture() { image.Free(); }

void OldTexture::Upload() {
    ASSERT(image.width > 0 && (image.width & (image.width - 1)) == 0);
    ASSERT(image.height > 0 && (image.height & (image.height - 1)) == 0);
    Render::device.UploadTexture(*this);
    image.Free();
}
