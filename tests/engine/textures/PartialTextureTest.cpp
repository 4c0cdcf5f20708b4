/*
 * Checks textures built on another texture: PartialTexture draws and hit-tests a rectangle of its
 * base, and TransparentExtensionTexture sets its base inside a larger transparent frame. Both are
 * checked for how coordinates map, for passing hit tests on to the base, and for holding a single
 * use of the base however many users they have. Bases come from Base(), a refcount native texture,
 * so the base's reference count and the device's live textures show when the base is really in
 * use. Element-built parts find their base through SetTextureLookup, which TearDown clears.
 */
#include "engine/textures/TextureTestSupport.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"

#include "engine/textures/native/NativeTexture.h"
#include "engine/textures/PartialTexture.h"
#include "engine/textures/ReferenceCountingTexture.h"
#include "engine/textures/TextureLookup.h"
#include "engine/textures/TransparentExtensionTexture.h"

namespace {

using Counted = ReferenceCountingTexture<AsIsNativeTexture>;

class PartialTextureTest : public TextureTest {
protected:
    // The lookup set in a test captures that test's local base by reference; clearing it here
    // keeps later tests from reaching a texture that no longer exists.
    void TearDown() override {
        SetTextureLookup(nullptr);
        TextureTest::TearDown();
    }

    // A 256 x 128 refcount base, opaque where x >= 90 (and in the column x = 0 of the bottom row).
    ObjectSmartPointer<Texture> Base() {
        const std::string path =
            Picture("base.png", 256, 128, [](int x, int y) { return x >= 90 || (x == 0 && y == 0) ? 255 : 0; });
        return Create(Native(path, "refcount"));
    }

    // Reads the reference count of a base made by Base(), which on the default device is the
    // refcount as-is class this cast names.
    static int Count(const ObjectSmartPointer<Texture>& texture) {
        return dynamic_cast<Counted*>(texture.operator->())->GetReferenceCount();
    }
};

TEST_F(PartialTextureTest, APartDrawsItsRectangleOfTheBase) {
    ObjectSmartPointer<Texture> base = Base();
    // A 32 x 32 part at (64, 0) of the 256 x 128 base: u runs from 64 / 256 = 0.25 to 96 / 256 =
    // 0.375 and v from 0 to 32 / 128 = 0.25, while positions span 32 pixels from the draw point.
    ObjectSmartPointer<Texture> part(new PartialTexture(base, 64, 0, 32, 32));
    UsingPointer<Texture> user(part);
    EXPECT_EQ(part->GetRectangle().width, 32);
    part->Draw(Point(10, 20));
    const std::vector<gpu::Vertex>& v = LastDraw().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[0].y, 20.0f);
    EXPECT_FLOAT_EQ(v[3].x, 42.0f);
    EXPECT_FLOAT_EQ(v[3].y, 52.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[3].u, 0.375f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.25f);
    EXPECT_NE(LastDraw().state.texture, 0u) << "drawn with the base's texture";

    part->DrawTriangle(
        FPoint(0, 0), FPoint(1, 0), FPoint(0, 1), FPoint(0.0f, 0.0f), FPoint(1.0f, 0.0f), FPoint(0.5f, 1.0f));
    const std::vector<gpu::Vertex>& t = LastDraw().vertices;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[1].u, 0.375f);
    // Triangle source coordinates are relative to the part: u 0.5 lands 64 + 16 = 80 pixels into
    // the base, which is 80 / 256.
    EXPECT_FLOAT_EQ(t[2].u, 80.0f / 256.0f);
    EXPECT_FLOAT_EQ(t[2].v, 0.25f);

    CapturedReports reports;
    // A source whose xStart of 0.5 lies after its xEnd of 0.25 breaks the ordering check.
    part->DrawRect(Rect(0, 0, 32, 32), FloatRect(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_TRUE(Reported(reports, "0.0f <= src.xStart && src.xStart <= src.xEnd && src.xEnd <= 1.0f"));
}

TEST_F(PartialTextureTest, APartIsOneUserOfItsBaseHoweverManyUsersItHas) {
    ObjectSmartPointer<Texture> base = Base();
    ObjectSmartPointer<Texture> part(new PartialTexture(base, 64, 0, 32, 32));
    {
        UsingPointer<Texture> first(part);
        UsingPointer<Texture> second(part);
        // Two users of the part add one to the base's count and one device texture; the base only
        // drops to zero and unloads once both users are gone.
        EXPECT_EQ(Count(base), 1);
        EXPECT_EQ(gpu->LiveTextureCount(), 1u);
    }
    EXPECT_EQ(Count(base), 0);
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

TEST_F(PartialTextureTest, PartHitTestsAskTheBaseInsideThePart) {
    ObjectSmartPointer<Texture> base = Base();
    ObjectSmartPointer<Texture> part(new PartialTexture(base, 64, 0, 32, 32));
    {
        CapturedReports reports;
        EXPECT_FALSE(part->IsOpaque(31, 31));
        // A part that is not in use holds no use of its base, so the hit test answers false and
        // reports.
        EXPECT_TRUE(Reported(reports, "_using != NULL")) << "a part not in use cannot reach its base";
    }
    UsingPointer<Texture> user(part);
    CapturedReports reports;
    // Part (x, y) maps to base (64 + x, y), so column 31 maps to 95, past the opaque start at 90;
    // points outside the 32 x 32 part answer false both ways.
    EXPECT_TRUE(part->IsOpaque(31, 31)) << "base (95, 31)";
    EXPECT_TRUE(part->IsTransparent(0, 0)) << "base (64, 0)";
    EXPECT_FALSE(part->IsOpaque(32, 0));
    EXPECT_FALSE(part->IsTransparent(32, 0));
    EXPECT_FALSE(part->IsTransparent(-1, 0));
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(PartialTextureTest, PartElementsFindTheirBaseByIdentifier) {
    ObjectSmartPointer<Texture> base = Base();
    {
        CapturedReports reports;
        ObjectSmartPointer<Texture> part = Create(Element(
            {{"kind", "partial"}, {"x", "64"}, {"y", "0"}, {"width", "32"}, {"height", "32"}, {"base", "sheet"}}));
        // With no lookup set, the base "sheet" is not found, yet a part is still made and drawing
        // it does nothing.
        EXPECT_TRUE(reports.Contains("Error: Texture 'sheet' not found"));
        EXPECT_TRUE(part != NULL);
        part->Draw(Point(0, 0));  // nothing to draw, nothing breaks
    }
    // Returns the base only for "sheet" and an empty pointer for any other name.
    SetTextureLookup([&](const std::string& id) { return id == "sheet" ? base : ObjectSmartPointer<Texture>(); });
    struct Case {
        Attributes attributes;
        const char* reported;  // nullptr: none
    } cases[] = {
        {{{"x", "64"}, {"y", "0"}, {"width", "32"}, {"height", "32"}}, nullptr},
        {{{"x", "-1"}, {"y", "0"}, {"width", "32"}, {"height", "32"}}, "_x >= 0"},
        {{{"x", "0"}, {"y", "-3"}, {"width", "32"}, {"height", "32"}}, "_y >= 0"},
        {{{"x", "0"}, {"y", "0"}, {"width", "0"}, {"height", "32"}}, "_width > 0"},
        {{{"x", "0"}, {"y", "0"}, {"width", "32"}, {"height", "0"}}, "_height > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported ? c.reported : "valid");
        Attributes attributes = c.attributes;
        attributes.push_back({"kind", "partial"});
        attributes.push_back({"base", "sheet"});
        CapturedReports reports;
        ObjectSmartPointer<Texture> part = Create(Element(attributes));
        // Bad frame values are reported, but a PartialTexture is still made.
        ASSERT_TRUE(part.IsCastable<PartialTexture>());
        if (c.reported) {
            EXPECT_TRUE(Reported(reports, c.reported));
        } else {
            EXPECT_EQ(reports.Count(), 0u);
            UsingPointer<Texture> user(part);
            EXPECT_EQ(Count(base), 1);
        }
    }
}

TEST_F(PartialTextureTest, PartsOfPaddedTexturesMapThenScale) {
    const std::string path = Picture("base.png", 200, 100);
    UsePow2Device();
    ObjectSmartPointer<Texture> base = Create(Native(path, "always"));
    ObjectSmartPointer<Texture> part(new PartialTexture(base, 100, 50, 100, 50));
    part->Draw(Point(0, 0));
    const std::vector<gpu::Vertex>& v = LastDraw().vertices;
    ASSERT_EQ(v.size(), 4u);
    // The 200 x 100 base is padded to 256 x 128, so the part's range of 0.5 to 1 over the picture
    // is then scaled: u starts at 0.5 * 200 / 256 = 0.390625 and v ends at 100 / 128 = 0.78125.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f * 200.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[3].u, 200.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f * 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[3].v, 100.0f / 128.0f);
}

// ------------------------------------------------------------------ extension textures

class ExtensionTextureTest : public PartialTextureTest {
protected:
    // A 100 x 100 frame around a 50 x 40 base at (10, 20); the base is opaque only at its (0, 0).
    void Make() {
        // Only base pixel (0, 0) is opaque, and it sits at frame (10, 20).
        const std::string path = Picture("inner.png", 50, 40, [](int x, int y) { return x == 0 && y == 0 ? 255 : 0; });
        base = Create(Native(path, "refcount"));
        extension = ObjectSmartPointer<Texture>(
            new TransparentExtensionTexture(base, Rect(10, 20, 50, 40), Rect(0, 0, 100, 100)));
    }

    ObjectSmartPointer<Texture> base;
    ObjectSmartPointer<Texture> extension;
};

TEST_F(ExtensionTextureTest, TheMarginIsTransparentAndTheInsideAsksTheBase) {
    Make();
    UsingPointer<Texture> user(extension);
    CapturedReports reports;
    // The margin of the frame is transparent; (100, 0) lies past the 100 x 100 frame, so neither
    // answer holds, and (60, 20) is just right of the inner columns 10 to 59.
    EXPECT_TRUE(extension->IsTransparent(5, 5));
    EXPECT_FALSE(extension->IsOpaque(5, 5));
    EXPECT_FALSE(extension->IsTransparent(100, 0));
    EXPECT_FALSE(extension->IsOpaque(100, 0));
    EXPECT_TRUE(extension->IsOpaque(10, 20)) << "base (0, 0)";
    EXPECT_FALSE(extension->IsTransparent(10, 20));
    EXPECT_TRUE(extension->IsTransparent(11, 20)) << "base (1, 0)";
    EXPECT_TRUE(extension->IsTransparent(60, 20)) << "right of the inner rectangle";
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(extension->GetRectangle().width, 100);
    EXPECT_EQ(extension->GetInnerRectangle().x, 10);
    EXPECT_EQ(extension->GetInnerRectangle().height, 40);
}

TEST_F(ExtensionTextureTest, ItDrawsOnlyAtAPositionAndKeepsOneUserOnItsBase) {
    Make();
    {
        UsingPointer<Texture> first(extension);
        UsingPointer<Texture> second(extension);
        EXPECT_EQ(Count(base), 1);
        // A draw at (100, 200) puts the base at (110, 220), and its 50 x 40 size ends at (160,
        // 260).
        extension->Draw(Point(100, 200));
        const std::vector<gpu::Vertex>& v = LastDraw().vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].x, 110.0f);
        EXPECT_FLOAT_EQ(v[0].y, 220.0f);
        EXPECT_FLOAT_EQ(v[3].x, 160.0f);
        EXPECT_FLOAT_EQ(v[3].y, 260.0f);
        extension->DrawSilhouette(Point(0, 0));
        EXPECT_EQ(LastDraw().state.colorArg1, gpu::TextureArg::Diffuse);

        // Draws into a rectangle or with a source rectangle are refused: each of the four calls
        // reports "false" and none reaches the device.
        const size_t drawn = gpu->Draws().size();
        CapturedReports reports;
        extension->DrawRect(Rect(0, 0, 10, 10), FloatRect::Whole());
        extension->DrawFloatRect(FloatRect(0, 1, 0, 1), FloatRect::Whole());
        extension->DrawRectSilhouette(Rect(0, 0, 10, 10), FloatRect::Whole());
        extension->DrawQuadPoints(FPoint(0, 0), FPoint(1, 0), FPoint(0, 1), FPoint(1, 1), FloatRect::Whole());
        EXPECT_EQ(reports.Count(), 4u);
        EXPECT_TRUE(Reported(reports, "false"));
        EXPECT_EQ(gpu->Draws().size(), drawn);
    }
    EXPECT_EQ(Count(base), 0);
}

TEST_F(ExtensionTextureTest, ExtensionElementsCarryTheirBaseAsAChildAndCheckTheFrame) {
    const std::string path = Picture("inner.png", 50, 40);
    struct Case {
        Attributes attributes;
        const char* reported;
    } cases[] = {
        {{{"x", "10"}, {"wholeWidth", "100"}, {"innerWidth", "50"}}, nullptr},
        {{{"x", "60"}, {"wholeWidth", "100"}, {"innerWidth", "50"}}, "_x + _innerWidth <= _wholeWidth"},
        {{{"x", "-1"}, {"wholeWidth", "100"}, {"innerWidth", "50"}}, "_x >= 0"},
        {{{"x", "0"}, {"wholeWidth", "0"}, {"innerWidth", "50"}}, "_wholeWidth > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported ? c.reported : "valid");
        Attributes attributes = c.attributes;
        for (const auto& a :
            Attributes{{"kind", "extension"}, {"y", "20"}, {"wholeHeight", "100"}, {"innerHeight", "40"}})
            attributes.push_back(a);
        ObjectSmartPointer<XmlElement> element = Element(attributes);
        // The base comes from the child element rather than a lookup; it is built with the
        // extension and uploaded only when the extension is used.
        element->AddChild(Native(path, "refcount"));
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture = Create(element);
        ASSERT_TRUE(texture.IsCastable<TransparentExtensionTexture>());
        if (c.reported) {
            EXPECT_TRUE(Reported(reports, c.reported));
            continue;
        }
        EXPECT_EQ(reports.Count(), 0u);
        EXPECT_EQ(gpu->LiveTextureCount(), 0u);
        UsingPointer<Texture> user(texture);
        EXPECT_EQ(gpu->LiveTextureCount(), 1u) << "in use, the child texture is uploaded";
        EXPECT_TRUE(texture->IsTransparent(0, 0));
    }
}

}  // namespace

namespace {

// A texture destroyed while it still has a user reports it. Inside a catch scope that report
// must not throw out of the destructor, which would end the program; the device texture is
// still given back.
TEST_F(PartialTextureTest, TexturesDestroyedInUseReportWithoutThrowing) {
    using Make = std::function<ObjectSmartPointer<Texture>(const ObjectSmartPointer<Texture>& base)>;
    struct Case {
        const char* what;
        Make make;
        const char* alsoReported;  // by the loader of a native texture destroyed while uploaded
    } cases[] = {
        {"refcount", [](const ObjectSmartPointer<Texture>& base) { return base; }, "_texture == NULL"},
        {"part",
            [](const ObjectSmartPointer<Texture>& base) {
                return ObjectSmartPointer<Texture>(new PartialTexture(base, 64, 0, 32, 32));
            },
            nullptr},
        {"extension",
            [](const ObjectSmartPointer<Texture>& base) {
                return ObjectSmartPointer<Texture>(
                    new TransparentExtensionTexture(base, Rect(10, 20, 256, 128), Rect(0, 0, 300, 200)));
            },
            nullptr},
    };
    for (const Case& c : cases) {
        ObjectSmartPointer<Texture> texture = c.make(Base());
        // Use is called without a matching release, so the texture still has a user when its last
        // pointer is dropped.
        texture->Use();
        ASSERT_EQ(gpu->LiveTextureCount(), 1u) << c.what;
        CapturedReports reports;
        bool caught = false;
        try {
            AssertionCatchScope scope;
            // Dropping the last pointer destroys the texture while it is in use, inside the catch
            // scope.
            texture = ObjectSmartPointer<Texture>();
        } catch (const AssertionFailedException&) {
            caught = true;
        }
        EXPECT_FALSE(caught) << c.what;
        // Each kind reports its own nonzero count; the refcount base, destroyed while uploaded,
        // also reports through its loader.
        EXPECT_TRUE(Reported(reports, "_referenceCount == 0")) << c.what;
        if (c.alsoReported) {
            EXPECT_TRUE(Reported(reports, c.alsoReported)) << c.what;
        }
        // In all three cases the device texture is given back all the same.
        EXPECT_EQ(gpu->LiveTextureCount(), 0u) << c.what;
    }
}

}  // namespace
