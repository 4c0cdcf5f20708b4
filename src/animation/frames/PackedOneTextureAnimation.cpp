/*
 * Rebuilds full-size frames from a packed sheet and its frame table. Build loads the sheet and
 * reads the table beside it. It cuts each trimmed image out with a PartialTexture and pads it back
 * to the whole-frame size with a TransparentExtensionTexture. The per-frame-size form also
 * registers each frame as a texture resource of its own. Both constructors run the same Build.
 */
#include "animation/frames/PackedOneTextureAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "platform/files/GameFolderPath.h"
#include "core/xml/model/XmlElement.h"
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
    _frames.clear();
}

PackedOneTexture::PackedOneTexture(const ObjectWeakPointer<XmlElement>& xe) : PackedOneTextureAnimation(xe, true) {}

void PackedOneTextureAnimation::Build(const ObjectWeakPointer<XmlElement>& xe, bool perFrameSize) {
    ObjectWeakPointer<XmlElement> textureXml = xe->GetFirstChildElement("texture");
    if (!CHECK(textureXml != NULL)) return;
    _sheet = CreateTextureFromXml(textureXml);
    const std::string path = ElementReader(textureXml).GetString("path");
    // The frame table lies beside the sheet; a sheet outside the game's folder was reported by
    // the texture, and neither is read.
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(path, resolved, refusal)) return;
    const size_t dotPos = path.rfind('.');
    if (!CHECK(dotPos != std::string::npos) || _sheet == NULL) return;
    const size_t slashPos = path.rfind('/');
    // The folder keeps its trailing slash, so frame paths join without a separator. Example:
    // "art/fish.png" gives "art/", and a bare file name gives an empty folder.
    const std::string folder = slashPos == std::string::npos ? std::string() : path.substr(0, slashPos + 1);

    // Example: "art/fish.png" gives the table "art/fish.xml".
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path.substr(0, dotPos) + ".xml"));
    const ElementReader table(document->GetRoot());
    if (!table) return;  // the reader has reported why
    const int count = ReadFrameNumber(table, "count");
    if (!CHECK(count > 0)) return;
    // Frames the table leaves out stay as empty pointers.
    _frames.resize(size_t(count));
    int wholeWidth = 0, wholeHeight = 0;
    if (!perFrameSize) {
        wholeWidth = table.GetSize("frameWidth");
        wholeHeight = table.GetSize("frameHeight");
    }
    // Table places are counted from the top-left corner, while texture rectangles count from the
    // bottom, so y is flipped against the sheet height.
    const int sheetHeight = _sheet->GetRectangle().height;

    int i = 0;
    for (const ElementReader& frame : table.GetChildren("frame")) {
        const int index = i++;
        const int width = frame.GetSize("width");
        const int height = frame.GetSize("height");
        const int x = ReadCoordinate(frame, "x");
        const int y = ReadCoordinate(frame, "y");
        const int innerX = frame.GetInt("innerX");
        const int innerY = frame.GetInt("innerY");
        if (perFrameSize) {
            wholeWidth = frame.GetSize("frameWidth");
            wholeHeight = frame.GetSize("frameHeight");
        }
        const std::string framePath = perFrameSize ? frame.GetString("path") : std::string();
        // A table with more frames than its count is read whole but never written past the array.
        if (index >= count) continue;
        // Example: sheet height 512, y 10 and height 40 give a y of 462 counted from the bottom.
        ObjectSmartPointer<Texture> trimmed(new PartialTexture(_sheet, x, sheetHeight - y - height, width, height));
        _frames[size_t(index)] = ObjectSmartPointer<Texture>(new TransparentExtensionTexture(
            trimmed, Rect(innerX, wholeHeight - innerY - height, width, height), Rect(0, 0, wholeWidth, wholeHeight)));
        if (perFrameSize) resourceManager.AddFrameTexture(folder + framePath, _frames[size_t(index)]);
    }
    // Only the shared-size form requires the table to list exactly count frames.
    if (!perFrameSize) ASSERT(i == count);
    // Runs after the whole table has been read, including any frames beyond count.
    table.GetElement()->CheckAllVisited();
}
