/*
 * Computes, or reads from a cache, per-picture visibility numbers for hidden-object levels and
 * keeps them in one process-wide map keyed by level file, "#" and object id. With the switch on,
 * the constructor loads the top textures, runs every level named in the locations file through
 * ComputeLevelFile (ReadPictures, CountVisiblePixels, TestPanel, then entry into the map) and
 * writes the cache; with it off it only reads the cache. Top textures and each picture's texture
 * are held only while the computation runs. The static lookups and the message reply read the map
 * afterwards, and the destructor empties it together with the set of keys already reported.
 */
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/math/Rect.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/CoordinateRange.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/Texture.h"
#include "engine/window/TimeCounter.h"
#include "hiddenobject/levels/LevelItemNumbers.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Locations.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Degrees to radians as the level's geometry has always turned them.
constexpr float kDegreesToRadians = 3.1415925f * 0.0055555557f;
// The field's size as ints, for the pixel loops of CountVisiblePixels.
constexpr int kFieldWidth = static_cast<int>(LevelItemNumbers::kFieldWidth);
// The most pixels a cached picture may count: a picture of 10,000 by 10,000.
constexpr int kMaxCachedPixels = 100000000;
constexpr int kFieldHeight = static_cast<int>(LevelItemNumbers::kFieldHeight);
// Transparent samples that still join two opaque runs of the centre search.
constexpr int kRunGap = 15;

using PicturesMap = std::map<std::string, ObjectSmartPointer<ObjectsVisibility::Picture>>;

// One map shared by the static lookups and by every instance; a function-local static is built on
// first use.
PicturesMap& Pictures() {
    static PicturesMap pictures;
    return pictures;
}

// The keys GetPictureCenter has reported missing: each once.
std::set<std::string>& ReportedKeys() {
    static std::set<std::string> keys;
    return keys;
}

// The key of an object of the current level; without a Locations instance the level part is empty.
std::string CurrentKey(const std::string& objectId) {
    Locations* locations = Locations::GetInstance();
    return (locations != nullptr ? locations->GetLevelFilename() : std::string()) + "#" + objectId;
}

// One picture's mapping from the field to its texture, with the field rectangle it can cover.
struct Placement {
    // Borrowed: the picture and its texture must outlive the placement, which CountVisiblePixels
    // keeps only within its own call.
    const ObjectsVisibility::Picture* picture = nullptr;
    const Texture* texture = nullptr;
    int halfWidth = 0;
    int halfHeight = 0;
    float cosine = 1.0f;  // of minus the angle
    float sine = 0.0f;
    int left = 0;
    int right = -1;
    int bottom = 0;
    int top = -1;

    explicit Placement(const ObjectsVisibility::Picture& p)
        : picture(&p), texture(p.texture.operator->().operator->()) {
        const Rect rectangle = texture->GetRectangle();
        halfWidth = rectangle.width / 2;
        halfHeight = rectangle.height / 2;
        const float radians = p.angle * kDegreesToRadians;
        cosine = std::cos(-radians);
        sine = std::sin(-radians);
        // The corners on the field, widened by two pixels for the rounding of the test below.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        // For a width of 5, halfWidth is 2 and u runs from -3 to 4: columns 0 to 4 sit from -2 to
        // 2 about the position, with one more on each side.
        const float xs[2] = {-static_cast<float>(halfWidth) - 1, static_cast<float>(rectangle.width - halfWidth) + 1};
        const float ys[2] = {
            -static_cast<float>(halfHeight) - 1, static_cast<float>(rectangle.height - halfHeight) + 1};
        for (float u : xs)
            for (float v : ys) {
                // Each corner is scaled by the zooms, turned by the angle and moved to the
                // picture's position, as the picture is placed on the field.
                const FPoint corner = FPoint(u * p._xZoom, v * p._yZoom).Rotated(radians) + p.position;
                minX = std::min(minX, corner.GetX());
                maxX = std::max(maxX, corner.GetX());
                minY = std::min(minY, corner.GetY());
                maxY = std::max(maxY, corner.GetY());
            }
        // Two pixels more each way; the box lets IsOpaqueAt skip the inverse mapping for field
        // pixels that surely miss the picture.
        left = static_cast<int>(std::floor(minX)) - 2;
        right = static_cast<int>(std::ceil(maxX)) + 2;
        bottom = static_cast<int>(std::floor(minY)) - 2;
        top = static_cast<int>(std::ceil(maxY)) + 2;
    }

    bool IsOpaqueAt(int x, int y) const {
        if (x < left || x > right || y < bottom || y > top) return false;
        const float dx = static_cast<float>(x) - picture->position.GetX();
        const float dy = static_cast<float>(y) - picture->position.GetY();
        // The inverse of the placement: the offset from the position turned by minus the angle,
        // then divided by the zooms, gives texture coordinates about the middle.
        const float u = (dx * cosine - dy * sine) / picture->_xZoom;
        const float v = (dx * sine + dy * cosine) / picture->_yZoom;
        // Rounded and shifted by the half sizes so that (0, 0) about the middle becomes the
        // texture pixel (halfWidth, halfHeight).
        return texture->IsOpaque(halfWidth + Math::round(u), halfHeight + Math::round(v));
    }
};

}  // namespace

ObjectsVisibility::ObjectsVisibility(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe), MessageReceiver(xe) {
    // Locale substitution comes before any attribute is read, so every value read is the localised
    // one.
    Locale::SubstituteLocale(xe);
    const ElementReader reader(xe);
    std::string variable = reader.GetString("variable");
    // A variable not named under "global:" is reported, and reading goes on with the name as it
    // stands.
    if (!String::IsHeadCut(variable, "global:"))
        reader.ReportFault("variable", "String::IsHeadCut(variable, \"global:\")");
    // The cache is written as well as read: a name outside the game's folder (reported) leaves it out.
    _cacheFileName = ReadGameFilePath(reader.GetChild("CacheFile"), "value");
    const std::string pathToLocations =
        reader.Has("pathToLocations") ? ReadGameFilePath(reader, "pathToLocations") : std::string();
    // Read either way, so the definitions file holds nothing unread when the cache is used.
    const std::vector<ElementReader> topTextures = reader.FindChild("TopTextures").GetChildren("texture");
    // The top textures are listed before the branch, but their textures are loaded only when the
    // numbers are computed.
    std::vector<std::pair<Point, std::string>> tops;
    for (const ElementReader& top : topTextures)
        tops.push_back(std::make_pair(top.GetPoint(), top.GetString("textureId")));
    // Switch off: only the cache is read, and no level file is opened.
    if (!PermanentStorage::GetGlobalBoolOrDef(variable, false)) {
        TimeCounter counter("Objects visibility read time = ");
        // Without a cache name the map stays empty and every lookup misses.
        if (!_cacheFileName.empty()) ReadCache(_cacheFileName);
        counter.WriteToLog();
        return;
    }
    TimeCounter counter("Time to visibility calculation ");
    for (const auto& top : tops) {
        ObjectSmartPointer<TopTexture> texture(new TopTexture());
        texture->position = top.first;
        ObjectSmartPointer<Texture> picture = resourceManager.GetTexture(top.second);
        // A missing top texture is left out, so its part of the panel covers nothing.
        if (picture == NULL) continue;  // reported by the resource manager
        texture->texture = picture;
        _topTextures.push_back(texture);
    }
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(pathToLocations));
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root != NULL && !root->PeekName().empty()) {
        Locale::SubstituteLocale(root);
        // Each location may name three level files; an empty path is skipped, and a level named
        // twice meets the duplicate check of ComputeLevelFile.
        for (const ElementReader& location : ElementReader(root).GetChild("LocationsList").GetChildren("Location"))
            for (const char* level : {"levelDive", "levelCollect", "levelGold"})
                if (const std::string file = ReadGameFilePath(location, level); !file.empty()) ComputeLevelFile(file);
    }
    // The cache is written only after every level is in the map, so it holds all of them.
    if (!_cacheFileName.empty()) WriteCache(_cacheFileName);
    // Released after the computation; any later IsUnderTopTexture finds nothing on top.
    _topTextures.clear();
    counter.WriteToLog();
}

ObjectsVisibility::~ObjectsVisibility() {
    // Emptying the shared map makes every later lookup miss, and the cleared set lets each missing
    // key be reported again.
    Pictures().clear();
    ReportedKeys().clear();
}

std::list<ObjectSmartPointer<ObjectsVisibility::Picture>> ObjectsVisibility::ReadPictures(
    const ElementReader& objects, const std::string& levelFile) {
    std::list<ObjectSmartPointer<Picture>> pictures;
    for (const ElementReader& element : objects.GetChildren("picture")) {
        ObjectSmartPointer<Picture> picture(new Picture());
        // The same pictures the level model leaves out: a number out of its range, no texture.
        LevelItemNumbers numbers;
        // A picture whose numbers are out of range is skipped before anything else of it is read.
        if (!numbers.Read(element)) continue;
        picture->position = numbers.position;
        picture->angle = numbers.angle;
        picture->_xZoom = numbers.xZoom;
        picture->_yZoom = numbers.yZoom;
        picture->enabled = element.GetBoolOrDef("enabled", false);
        picture->shown = element.GetBoolOrDef("visible", true);
        const ElementReader attributes = element.FindChild("attributes");
        picture->hint = attributes && attributes.Has("hint");
        // Only checked: an enabled picture that is not shown is reported but kept as read.
        if (picture->enabled) CHECK_AS(picture->shown, "_doShow");
        // A hint picture is neither shown nor enabled, so the test below skips it.
        if (picture->hint) picture->shown = picture->enabled = false;
        picture->color = element.GetColor("color");
        picture->color.alpha = static_cast<uint8_t>(numbers.alpha);
        picture->objectId = element.GetString("objectId");
        const std::string textureId = element.GetString("textureId");
        // Hidden and hint pictures get no texture, no centre and no pixel counts and do not enter
        // the map, so lookups of them miss.
        if (!picture->shown || picture->hint) continue;
        ObjectSmartPointer<Texture> texture = levelResourceManager.GetTexture(levelFile, textureId);
        if (texture == NULL) continue;
        picture->texture = texture;
        float opaque = 0.0f;
        {
            // The report context lasts only for this block, so any error ComputeCenter reports
            // names this picture's place in the level file.
            ReportContext where([&] { return element.DescribeLocation("the picture \"" + picture->objectId + "\""); });
            picture->center = ComputeCenter(*texture.operator->(), opaque);
        }
        // The opaque area in field pixels: 400 opaque texture pixels at zooms 1.5 and 2 count as
        // 1200.
        picture->opaquePixels = opaque * picture->_xZoom * picture->_yZoom;
        pictures.push_back(picture);
    }
    return pictures;
}

Point ObjectsVisibility::ComputeCenter(const Texture& texture, float& opaqueCount) {
    const Rect rectangle = texture.GetRectangle();
    const int w = rectangle.width;
    const int h = rectangle.height;
    // A 64-bit count and double sums leave room for very large textures.
    long long n = 0;
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (texture.IsOpaque(i, j)) {
                ++n;
                sx += i;
                sy += j;
            }
    opaqueCount = static_cast<float>(n);
    const Point textureCenter(w / 2, h / 2);
    if (n == 0) {
        REPORT_ERROR("A picture without an opaque pixel has no centre: the texture's centre stands for it");
        return textureCenter;
    }
    const FPoint c(static_cast<float>(sx / n), static_cast<float>(sy / n));
    // The centroid rounded to a pixel; a ring's centroid lands in its hole, which the test below
    // catches.
    const Point centroid = c.ToPoint();
    if (texture.IsOpaque(centroid.x, centroid.y)) return centroid;
    const FPoint t(w * 0.5f, h * 0.5f);
    const FPoint toCentroid = c - t;
    // A centroid exactly at the texture's centre gives no direction for the line search.
    if (!CHECK_AS(toCentroid.Length() != 0.0f, "center != centerTex")) return textureCenter;
    // The segment through the texture's centre towards the centroid, half the diagonal to each
    // side, so it crosses the whole picture whichever side of the centre the centroid lies on.
    const FPoint p1 = t + toCentroid * (t.Length() / toCentroid.Length());
    const FPoint p2 = t * 2.0f - p1;
    const float length = (p1 - p2).Length();
    bool isOpen = false;
    int start = 0;
    int end = 0;
    int best = 0;
    bool hasBest = false;
    Point bestPoint;
    // Sample k lies about k pixels from p2 towards p1.
    const auto at = [&](int k) { return (p2 + (p1 - p2) * (static_cast<float>(k) / length)).ToPoint(); };
    const auto judge = [&] {
        // Only a strictly longer run wins, so among runs of equal length the first is kept; a run
        // of one sample has length 0 and never wins.
        if (end - start > best) {
            best = end - start;
            bestPoint = at((start + end) / 2);
            hasBest = true;
        }
        isOpen = false;
    };
    // Samples run from p2 up to the length plus one, so the last sample reaches p1.
    for (int k = 0; static_cast<float>(k) < length + 1; ++k) {
        const Point p = at(k);
        if (texture.IsOpaque(p.x, p.y)) {
            if (!isOpen) {
                isOpen = true;
                start = k;
            }
            end = k;
        } else if (isOpen && k - end > kRunGap) {
            judge();
        }
    }
    if (isOpen) judge();
    // Without any run of two or more samples the transparent centroid is returned.
    return hasBest ? bestPoint : centroid;
}

bool ObjectsVisibility::IsUnderTopTexture(int x, int y) const {
    for (const ObjectSmartPointer<TopTexture>& top : _topTextures)
        if (top->texture->IsOpaque(x - top->position.x, y - top->position.y)) return true;
    return false;
}

void ObjectsVisibility::CountVisiblePixels(const std::list<ObjectSmartPointer<Picture>>& pictures) const {
    std::vector<Placement> placements;
    for (const ObjectSmartPointer<Picture>& picture : pictures) placements.emplace_back(*picture.operator->());
    std::vector<int> counts(placements.size(), 0);
    // Every field pixel is tested; a pixel under a top texture counts for no picture.
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y) {
            if (IsUnderTopTexture(x, y)) continue;
            for (size_t i = 0; i < placements.size(); ++i)
                if (placements[i].IsOpaqueAt(x, y)) {
                    ++counts[i];
                    // Only the first opaque picture in list order gets the pixel, so pictures
                    // earlier in the level file cover the later ones.
                    break;
                }
        }
    // The counts are in list order, the same order as the placements built from the list.
    size_t i = 0;
    for (const ObjectSmartPointer<Picture>& picture : pictures)
        picture->visiblePixels = static_cast<float>(counts[i++]);
}

void ObjectsVisibility::TestPanel(const std::list<ObjectSmartPointer<Picture>>& pictures) const {
    for (const ObjectSmartPointer<Picture>& picture : pictures) {
        const Rect rectangle = picture->texture->GetRectangle();
        // The centre's offset from the texture's middle, scaled by the zooms, then turned and
        // moved below as Placement places the picture.
        const FPoint fromMiddle(static_cast<float>(picture->center.x - rectangle.width / 2) * picture->_xZoom,
            static_cast<float>(picture->center.y - rectangle.height / 2) * picture->_yZoom);
        const Point onField = (picture->position + fromMiddle.Rotated(picture->angle * kDegreesToRadians)).ToPoint();
        // Each picture is tested once; a second test of the same picture fails this check and
        // overwrites the result.
        CHECK_AS(picture->_underPanel == OV_NOT_DEFINED, "_underPanel == OV_NOT_DEFINED");
        picture->_underPanel = IsUnderTopTexture(onField.x, onField.y) ? OV_UNDER_PANEL : OV_NOT_UNDER_PANEL;
    }
}

void ObjectsVisibility::ComputeLevelFile(const std::string& levelFile) {
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(levelFile));
    const XmlElement* root = XmlRaw(document->GetRoot());
    // A file that could not be read adds no pictures.
    if (root == nullptr || root->PeekName().empty()) return;  // the reader has said why
    const ElementReader objects = ElementReader(root).GetChild("objects", "objectsXml != NULL");
    const std::list<ObjectSmartPointer<Picture>> pictures = ReadPictures(objects, levelFile);
    CountVisiblePixels(pictures);
    TestPanel(pictures);
    for (const ObjectSmartPointer<Picture>& picture : pictures) {
        // A key already in the map fails the check and keeps the earlier picture, since insert
        // never replaces.
        CHECK_AS(Pictures().insert(std::make_pair(levelFile + "#" + picture->objectId, picture)).second,
            "_picturesMap.insert(std::make_pair(filename + \"#\" + (*i)->GetObjectId(), *i)).second");
        // The texture is released once the numbers are known; the map keeps only numbers and the
        // centre.
        picture->texture = nullptr;
    }
}

bool ObjectsVisibility::WriteCache(const std::string& fileName) {
    ObjectSmartPointer<XmlElement> root(new XmlElement("ObjectsVisibility"));
    for (const auto& entry : Pictures()) {
        const Picture& picture = *entry.second.operator->();
        CHECK_AS(picture._underPanel != OV_NOT_DEFINED, "_underPanel != OV_NOT_DEFINED");
        ObjectSmartPointer<XmlElement> element(new XmlElement("picture"));
        // The counts are stored rounded to whole pixels.
        element->SetIntAttribute("opaquePixels", Math::round(picture.opaquePixels));
        element->SetIntAttribute("visiblePixels", Math::round(picture.visiblePixels));
        element->SetIntAttribute("center_x", picture.center.x);
        element->SetIntAttribute("center_y", picture.center.y);
        element->SetAttribute("isUnderPanel", picture._underPanel == OV_UNDER_PANEL ? "true" : "false");
        // The map's key is the id, and the map's order gives the key order of the document.
        element->SetAttribute("id", entry.first);
        root->AddChild(element);
    }
    ObjectSmartPointer<XmlDocument> document(new XmlDocument(root));
    return document->Save(fileName);
}

void ObjectsVisibility::ReadCache(const std::string& fileName) {
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL || root->PeekName().empty()) return;  // the reader has said why
    Locale::SubstituteLocale(root);
    // Every child is read as a picture, whatever its name.
    for (const ElementReader& element : ElementReader(root).GetChildren()) {
        ObjectSmartPointer<Picture> picture(new Picture());
        // Counts of pixels and a place on the field: a negative count or a place far off it comes
        // from a damaged cache and is refused where it stands.
        picture->opaquePixels = static_cast<float>(element.GetIntInRange("opaquePixels", 0, kMaxCachedPixels));
        picture->visiblePixels = static_cast<float>(element.GetIntInRange("visiblePixels", 0, kMaxCachedPixels));
        picture->center = Point(element.GetIntInRange("center_x", -MAX_COORDINATE, MAX_COORDINATE),
            element.GetIntInRange("center_y", -MAX_COORDINATE, MAX_COORDINATE));
        // A required attribute: a cache entry always has its panel result defined.
        picture->_underPanel = element.GetBool("isUnderPanel") ? OV_UNDER_PANEL : OV_NOT_UNDER_PANEL;
        const std::string id = element.GetString("id");
        // A duplicate id is reported and the first entry kept.
        if (!Pictures().insert(std::make_pair(id, picture)).second)
            element.ReportFault(
                "id", "_picturesMap.insert(std::make_pair(element->GetStringAttribute(\"id\"), picture)).second");
    }
}

// This receiver only answers questions; a plain message fails the check and is ignored.
void ObjectsVisibility::AcceptMessage(std::string /*message*/) { CHECK_AS(false, "false"); }

std::string ObjectsVisibility::AcceptMessageReply(std::string message) {
    std::string objectId = message;
    // The prefix is cut from objectId, so what remains is the object id.
    const bool opaque = String::IsHeadCut(objectId, "Get opaque pixels of ");
    if (!opaque && !String::IsHeadCut(objectId, "Get visible pixels of ")) {
        CHECK_AS(false, "false");
        return std::string();
    }
    // Only checked: in other modes the answer is still given.
    CHECK_AS(CurrentModeChoosesByVisibility(), "Locations::IsSubmersion() || Locations::IsDiver()");
    const Picture* picture = FindPicture(CurrentKey(objectId));
    // A missing picture fails the check and answers "0".
    if (!CHECK_AS(picture != nullptr, "i != _picturesMap.end()")) return "0";
    return Int::ToString(Math::round(opaque ? picture->opaquePixels : picture->visiblePixels));
}

bool ObjectsVisibility::GetPictureCenter(const std::string& objectId, Point& center) {
    const std::string key = CurrentKey(objectId);
    const Picture* picture = FindPicture(key);
    if (picture == nullptr) {
        // The set's insert succeeds only the first time, so each missing key is reported once.
        if (ReportedKeys().insert(key).second)
            REPORT_ERROR(
                "The object visibility has no picture \"" + key + "\": its item's position stands for its centre");
        // `center` is left as the caller passed it.
        return false;
    }
    center = picture->center;
    return true;
}

const ObjectsVisibility::Picture* ObjectsVisibility::FindPicture(const std::string& key) {
    auto i = Pictures().find(key);
    // The pointer stays valid until the map is cleared or that entry is replaced.
    return i != Pictures().end() ? i->second.operator->() : nullptr;
}

const std::map<std::string, ObjectSmartPointer<ObjectsVisibility::Picture>>& ObjectsVisibility::GetPictures() {
    return Pictures();
}
