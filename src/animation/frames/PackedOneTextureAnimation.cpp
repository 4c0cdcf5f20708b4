#include "animation/frames/PackedOneTextureAnimation.h"

#include "core/report/ReportError.h"
#include "core/xml/XmlDocumentRead.h"
#include "core/xml/XmlElement.h"
#include "engine/textures/PartialTexture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/TextureCreator.h"
#include "engine/textures/TransparentExtensionTexture.h"

#include <string>

PackedOneTextureAnimation::PackedOneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe) { Build(xe, false); }

PackedOneTextureAnimation::PackedOneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe, bool perFrameSize) {
    Build(xe, perFrameSize);
}

PackedOneTextureAnimation::~PackedOneTextureAnimation() {
    _using.clear();
    frames.clear();
}

PackedOneTexture::PackedOneTexture(const ObjectWeakPointer<XmlElement>& xe) : PackedOneTextureAnimation(xe, true) {}

void PackedOneTextureAnimation::Build(const ObjectWeakPointer<XmlElement>& xe, bool perFrameSize) {
    ObjectWeakPointer<XmlElement> textureXml = xe->GetFirstChildElement("texture");
    if (!CHECK(textureXml != NULL)) return;
    _sheet = CreateTextureFromXml(textureXml);
    const std::string path = textureXml->GetStringAttribute("path");
    const size_t dotPos = path.rfind('.');
    if (!CHECK(dotPos != std::string::npos) || _sheet == NULL) return;
    const size_t slashPos = path.rfind('/');
    const std::string folder = slashPos == std::string::npos ? std::string() : path.substr(0, slashPos + 1);

    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path.substr(0, dotPos) + ".xml"));
    ObjectWeakPointer<XmlElement> table = document->GetRoot();
    if (table == NULL) return;  // the reader has reported why
    const int count = table->GetIntAttribute("count");
    if (!CHECK(count > 0)) return;
    frames.resize(size_t(count));
    int wholeWidth = 0, wholeHeight = 0;
    if (!perFrameSize) {
        wholeWidth = table->GetIntAttribute("frameWidth");
        wholeHeight = table->GetIntAttribute("frameHeight");
    }
    const int sheetHeight = _sheet->GetRectangle().height;

    int i = 0;
    for (ObjectWeakPointer<XmlElement> frame = table->GetFirstChildElement("frame"); frame != NULL;
         frame = frame->GetNextElement("frame"), ++i) {
        const int width = frame->GetIntAttribute("width");
        const int height = frame->GetIntAttribute("height");
        const int x = frame->GetIntAttribute("x");
        const int y = frame->GetIntAttribute("y");
        const int innerX = frame->GetIntAttribute("innerX");
        const int innerY = frame->GetIntAttribute("innerY");
        if (perFrameSize) {
            wholeWidth = frame->GetIntAttribute("frameWidth");
            wholeHeight = frame->GetIntAttribute("frameHeight");
        }
        const std::string framePath = perFrameSize ? frame->GetStringAttribute("path") : std::string();
        // A table with more frames than its count is read whole but never written past the array.
        if (i >= count) continue;
        ObjectSmartPointer<Texture> trimmed(new PartialTexture(_sheet, x, sheetHeight - y - height, width, height));
        frames[size_t(i)] = ObjectSmartPointer<Texture>(new TransparentExtensionTexture(
            trimmed, Rect(innerX, wholeHeight - innerY - height, width, height), Rect(0, 0, wholeWidth, wholeHeight)));
        if (perFrameSize) resourceManager.AddFrameTexture(folder + framePath, frames[size_t(i)]);
    }
    if (!perFrameSize) ASSERT(i == count);
    table->CheckAllVisited();
}
