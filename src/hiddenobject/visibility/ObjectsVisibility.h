#pragma once
#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/xml/Definition.h"

#include <list>
#include <map>
#include <string>

class ElementReader;
class Texture;

// How much of each picture of each hidden-object level the player can see: its screen pixels not
// covered by the pictures in front of it (listed before it in the level file) nor by the panel
// pictures over the play field ("TopTextures"), its area, a centre on an opaque pixel of it, and
// whether that centre lies under the panel. With the global switch named by `variable` on, the
// numbers are computed at start-up by rasterising every level of the locations file on the
// 800 x 600 field and written to the cache file ("CacheFile"); otherwise the cache is read. The
// scripts ask for the pixel counts ("Get visible pixels of " / "Get opaque pixels of " + object
// id); the play field asks for picture centres.
//
// Built from the element "ObjectsVisibility" of the game's definitions file, after "Locations".
class ObjectsVisibility : public Definition, public MessageReceiver {
public:
    // `_underPanel` before the panel test.
    static constexpr int OV_NOT_DEFINED = 0;
    static constexpr int OV_UNDER_PANEL = 1;
    static constexpr int OV_NOT_UNDER_PANEL = 2;

    class Picture : public Interface {
    public:
        float visiblePixels = 0.0f;
        float opaquePixels = 0.0f;
        UsingPointer<Texture> texture;  // only while its level is computed
        FPoint position;
        float angle = 0.0f;
        float _xZoom = 1.0f;
        float _yZoom = 1.0f;
        bool enabled = false;
        bool shown = true;
        bool hint = false;
        Color color;
        std::string objectId;
        Point center;  // texture pixels
        int _underPanel = OV_NOT_DEFINED;
    };

    struct TopTexture : public Interface {
        Point position;
        UsingPointer<Texture> texture;
    };

    explicit ObjectsVisibility(const ObjectWeakPointer<XmlElement>& xe);
    // The pictures go with it (it lives as long as the game).
    ~ObjectsVisibility() override;

    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string message) override;

    // The centre of a picture of the current level, in texture pixels. False when the data have
    // no such picture (a hint item, a cache older than the level): the caller places by the
    // item's position; each missing key is reported once.
    static bool GetPictureCenter(const std::string& objectId, Point& center);
    // The picture of a key (level file + "#" + object id), or null.
    static const Picture* FindPicture(const std::string& key);
    // Every picture known, by key.
    static const std::map<std::string, ObjectSmartPointer<Picture>>& GetPictures();

    // The computation of one level file's pictures, entered into the pictures' map. Exposed for
    // the tools that write the caches and for tests.
    void ComputeLevelFile(const std::string& levelFile);
    // The cache's document of every picture known, in key order.
    static bool WriteCache(const std::string& fileName);
    static void ReadCache(const std::string& fileName);

    // The centre of a picture in texture pixels: the opaque pixels' centroid, or, when that pixel
    // is transparent (a ring), the middle of the longest opaque run along the line through the
    // texture's centre and the centroid. A picture without an opaque pixel, or whose centroid is
    // the texture's centre, is reported and centred on the texture.
    static Point ComputeCenter(const Texture& texture, float& opaqueCount);

private:
    std::list<ObjectSmartPointer<Picture>> ReadPictures(const ElementReader& objects, const std::string& levelFile);
    void CountVisiblePixels(const std::list<ObjectSmartPointer<Picture>>& pictures) const;
    void TestPanel(const std::list<ObjectSmartPointer<Picture>>& pictures) const;
    bool IsUnderTopTexture(int x, int y) const;

    std::list<ObjectSmartPointer<TopTexture>> _topTextures;
    std::string _cacheFileName;
};
