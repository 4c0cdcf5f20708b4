#include "animation/frames/OneTextureAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/PartialTexture.h"
#include "engine/textures/TextureCreator.h"

OneTextureAnimation::OneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe) {
    _sheet = CreateTextureFromXml(xe->GetFirstChildElement("texture"));
    const ElementReader reader(xe);
    const int frameWidth = reader.GetSize("frameWidth");
    const bool hasWidth = CHECK(frameWidth > 0);
    const int frameHeight = reader.GetSize("frameHeight");
    const bool hasHeight = CHECK(frameHeight > 0);
    const int count = ReadFrameNumber(reader, "count");
    const bool hasCount = CHECK(count > 0);
    // A cell size that is not positive would never end the walk.
    if (!hasCount || !hasWidth || !hasHeight || _sheet == NULL) return;
    _frames.resize(size_t(count));

    const Rect sheet = _sheet->GetRectangle();
    int i = 0;
    // Texture rectangles count y upward from the bottom edge: the top row comes first.
    for (int y = sheet.height - frameHeight; y >= 0 && i < count; y -= frameHeight) {
        for (int x = 0; x <= sheet.width - frameWidth && i < count; x += frameWidth) {
            _frames[size_t(i++)] =
                ObjectSmartPointer<Texture>(new PartialTexture(_sheet, x, y, frameWidth, frameHeight));
        }
    }
    ASSERT(i == count);
}

OneTextureAnimation::~OneTextureAnimation() {
    // The cells refer to the sheet: they go first.
    _using.clear();
    _frames.clear();
}
