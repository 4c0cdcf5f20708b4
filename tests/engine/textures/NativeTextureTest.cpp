/*
 * Checks native textures built from XML elements: the upload attribute picks the policy wrapper,
 * the kind and the device pick the native class, and further attributes set filter, addressing,
 * stage ops, storage and opacity level. Each test makes a picture with Picture, builds a texture
 * with Create(Native(...)), then reads what the recording device saw through LastDraw, gpu state
 * and live texture counts, and what was reported through CapturedReports. An "always" texture
 * uploads at creation and a "refcount" one only while a UsingPointer is alive, so many tests scope
 * a user to compare before, during and after. NativeTextureLoader keeps process-wide current and
 * peak byte counters, which the tests read as differences or against zero.
 */
#include "engine/textures/TextureTestSupport.h"

#include "engine/textures/AlwaysLoadedTexture.h"
#include "engine/textures/GroupLoadingTexture.h"
#include "engine/textures/native/NativeTexture.h"
#include "engine/textures/ReferenceCountingTexture.h"
#include "support/CapturedLines.h"

namespace {

using gpu::TextureAddress;
using gpu::TextureFilter;
using gpu::TextureOp;

// ------------------------------------------------------------------ the creator

TEST_F(TextureTest, TheUploadAttributeChoosesThePolicyAndWhenTheFileIsDecoded) {
    // Policy names are matched case-sensitively: "Always" and the empty name build nothing and
    // report "false", "always" uploads at creation, and "refcount" and "manual" wait for a user,
    // so the device holds no texture yet.
    const std::string path = Picture("a.png", 64, 32);
    struct Case {
        const char* upload;
        bool made, uploadedAtOnce;
    } cases[] = {
        {"always", true, true},
        {"refcount", true, false},
        {"manual", true, false},
        {"Always", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upload);
        CapturedReports reports;
        // Every case gets the "groups" attribute so that "manual", which builds a group-loading
        // texture, has a group; the made cases are expected to raise no report with it.
        ObjectSmartPointer<XmlElement> element = Native(path, c.upload, {{"groups", "g"}});
        ObjectSmartPointer<Texture> texture = Create(element);
        EXPECT_EQ(texture != NULL, c.made);
        EXPECT_EQ(gpu->LiveTextureCount(), c.uploadedAtOnce ? 1u : 0u);
        EXPECT_EQ(Reported(reports, "false"), !c.made);
        if (c.made) {
            EXPECT_EQ(reports.Count(), 0u);
        }
    }
    // Each texture is released when its pointer leaves the loop body, so afterwards no device
    // texture is live and the loader counter is back at zero.
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
    EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), 0);
}

TEST_F(TextureTest, TheKindChoosesTheClassAndPowerOfTwoDevicesGetPaddedTextures) {
    const std::string path = Picture("a.png", 64, 32);
    {
        // An unknown kind such as "foo" still gives the as-is native class.
        ObjectSmartPointer<Texture> foo = Create(Native(path, "always", {{"kind", "foo"}}));
        EXPECT_TRUE(foo.IsCastable<AlwaysLoadedTexture<AsIsNativeTexture>>());
        ObjectSmartPointer<Texture> manual = Create(Native(path, "manual", {{"groups", "g"}}));
        EXPECT_TRUE(manual.IsCastable<GroupLoadingTexture<AsIsNativeTexture>>());
    }
    // The block's textures are gone before this switch; from here on native textures are built as
    // the padded Pow2 class under either policy.
    UsePow2Device();
    ASSERT_TRUE(Render::device.IsPow2());
    ObjectSmartPointer<Texture> refcount = Create(Native(path, "refcount"));
    EXPECT_TRUE(refcount.IsCastable<ReferenceCountingTexture<Pow2NativeTexture>>());
    ObjectSmartPointer<Texture> always = Create(Native(path, "always"));
    EXPECT_TRUE(always.IsCastable<AlwaysLoadedTexture<Pow2NativeTexture>>());
}

// ------------------------------------------------------------------ policies on the device

TEST_F(TextureTest, ElementAttributesSetTheStageStatesAndUnknownValuesFallBackToTheDefault) {
    const std::string path = Picture("a.png", 64, 32);
    // Unknown values ("anisotropic", "mirror", "subtract") report "false" and keep the defaults of
    // linear, clamp and modulate; "nearest" and "repeat" are aliases, and "noalpha" changes only
    // the alpha op, to SelectArg2.
    struct Case {
        Attributes attributes;
        TextureFilter filter;
        TextureAddress address;
        TextureOp colorOp, alphaOp;
        bool reported;
    } cases[] = {
        {{}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate, TextureOp::Modulate, false},
        {{{"filter", "point"}}, TextureFilter::Point, TextureAddress::Clamp, TextureOp::Modulate, TextureOp::Modulate,
            false},
        {{{"filter", "nearest"}}, TextureFilter::Point, TextureAddress::Clamp, TextureOp::Modulate, TextureOp::Modulate,
            false},
        {{{"filter", "bilinear"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate,
            TextureOp::Modulate, false},
        {{{"filter", "anisotropic"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate,
            TextureOp::Modulate, true},
        {{{"address", "wrap"}}, TextureFilter::Linear, TextureAddress::Wrap, TextureOp::Modulate, TextureOp::Modulate,
            false},
        {{{"address", "repeat"}}, TextureFilter::Linear, TextureAddress::Wrap, TextureOp::Modulate, TextureOp::Modulate,
            false},
        {{{"address", "mirror"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate,
            TextureOp::Modulate, true},
        {{{"colorOp", "add"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Add, TextureOp::Modulate,
            false},
        {{{"colorOp", "noalpha"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate,
            TextureOp::SelectArg2, false},
        {{{"colorOp", "subtract"}}, TextureFilter::Linear, TextureAddress::Clamp, TextureOp::Modulate,
            TextureOp::Modulate, true},
    };
    for (const Case& c : cases) {
        // Each case is traced by the value of its one attribute, or as "defaults" for the empty
        // list.
        SCOPED_TRACE(c.attributes.empty() ? "defaults" : c.attributes[0].second);
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture = Create(Native(path, "always", c.attributes));
        ASSERT_TRUE(texture != NULL);
        // A state left by an earlier draw must not pass for this texture's own.
        gpu->SetTextureFilter(c.filter == TextureFilter::Point ? TextureFilter::Linear : TextureFilter::Point);
        texture->DrawRect(Rect(0, 0, 64, 32), FloatRect::Whole());
        // LastDraw keeps the device state as it was during the draw, while gpu->State() below is
        // the state after it.
        const gpu::GpuState& state = LastDraw().state;
        EXPECT_NE(state.texture, 0u);
        EXPECT_EQ(state.filter, c.filter);
        EXPECT_EQ(state.address, c.address);
        EXPECT_EQ(state.colorOp, c.colorOp);
        EXPECT_EQ(state.alphaOp, c.alphaOp);
        // Plain draws take their colour from the texture; the silhouette draws tested further down
        // take it from the vertices.
        EXPECT_EQ(state.colorArg1, gpu::TextureArg::Texture);
        EXPECT_EQ(Reported(reports, "false"), c.reported);
        EXPECT_EQ(gpu->State().texture, 0u) << "a draw unbinds";
    }
}

TEST_F(TextureTest, StorageNamesChooseWhenTheSizeIsKnown) {
    const std::string path = Picture("a.png", 64, 32);
    // Every storage but "disk-onquery" knows the size from creation; that one learns it only at
    // upload and loses it again at unload. The unknown "tape" is reported and still knows its size
    // early.
    struct Case {
        const char* storage;
        bool sizeBeforeUpload, reported;
    } cases[] = {
        {"memory-reverse", true, false},
        {"memory-keeping", true, false},
        {"disk-preload", true, false},
        {"disk-onquery", false, false},
        {"tape", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage);
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount", {{"storage", c.storage}}));
        EXPECT_EQ(Reported(reports, "false"), c.reported);
        // Clearing keeps the creation reports apart from those of the size query below.
        reports.Clear();
        const Rect before = texture->GetRectangle();
        EXPECT_EQ(before.width, c.sizeBeforeUpload ? 64 : 0);
        // An on-query storage asked for its size before upload reports "_width > 0" and answers
        // width 0.
        EXPECT_EQ(Reported(reports, "_width > 0"), !c.sizeBeforeUpload);
        {
            // Holding a user uploads the refcount texture, so inside this block every storage
            // knows 64 x 32.
            UsingPointer<Texture> user(texture);
            EXPECT_EQ(texture->GetRectangle().width, 64);
            EXPECT_EQ(texture->GetRectangle().height, 32);
        }
        EXPECT_EQ(texture->GetRectangle().width, c.sizeBeforeUpload ? 64 : 0);
    }
}

// A bad policy name is reported as it always was (a missing one first as missing, then as a
// name outside the list) and each report is followed by the line that says where it stands,
// with the allowed names where the reader knows them.
TEST_F(TextureTest, ABadPolicyNameIsReportedAsBeforeAndLocated) {
    const std::string path = Picture("a.png", 64, 32);
    // Every located line starts with this prefix, which names the tree, the element and the
    // attribute.
    const std::string at = "In a tree made in code (no file), element texture, attribute ";
    // The reports expected, in this order, when a policy attribute is absent altogether.
    const std::vector<std::string> missing = {
        "Assertion failed: _object != NULL", "Assertion failed: _info != NULL", "Assertion failed: false"};
    struct Case {
        Attributes attributes;
        std::vector<std::string> reports;
        std::vector<std::string> lines;
    } cases[] = {
        {{{"upload", "always"}, {"storage", "disk-preload"}, {"filter", "anisotropic"}}, {"Assertion failed: false"},
            {at + "\"filter\" = \"anisotropic\"; allowed values: linear, bilinear, point, nearest"}},
        {{{"upload", "always"}, {"storage", "disk-preload"}, {"address", "mirror"}}, {"Assertion failed: false"},
            {at + "\"address\" = \"mirror\"; allowed values: clamp, repeat, wrap"}},
        {{{"upload", "always"}, {"storage", "disk-preload"}, {"colorOp", "subtract"}}, {"Assertion failed: false"},
            {at + "\"colorOp\" = \"subtract\"; allowed values: modulate, add, noalpha"}},
        {{{"upload", "always"}, {"storage", "tape"}}, {"Assertion failed: false"}, {at + "\"storage\" = \"tape\""}},
        {{{"upload", "always"}}, missing, {at + "\"storage\" is missing", at + "\"storage\" is missing"}},
        {{{"upload", "sometimes"}, {"storage", "disk-preload"}}, {"Assertion failed: false"},
            {at + "\"upload\" = \"sometimes\""}},
        {{{"storage", "disk-preload"}}, missing, {at + "\"upload\" is missing", at + "\"upload\" is missing"}},
    };
    for (const Case& c : cases) {
        Attributes attributes = {{"path", path}};
        // The path comes first and is always valid, so no located line is about it.
        attributes.insert(attributes.end(), c.attributes.begin(), c.attributes.end());
        SCOPED_TRACE(c.lines[0]);
        CapturedReports reports;
        CapturedLines lines;
        ObjectSmartPointer<Texture> texture = Create(Element(attributes));
        std::vector<std::string> heads;
        // Only the head of each report, the text before its first blank line, is compared.
        for (const std::string& text : reports.Texts()) heads.push_back(text.substr(0, text.find("\n\n")));
        EXPECT_EQ(heads, c.reports);
        EXPECT_EQ(lines.Texts(), c.lines);
    }
}

TEST_F(TextureTest, AWrappingPictureMustHavePowerOfTwoSides) {
    // The check n & (n - 1) is zero only for powers of two: 256 & 255 = 0, but 300 & 299 = 296, so
    // the odd picture fails on both sides.
    const std::string odd = Picture("odd.png", 300, 200);
    const std::string even = Picture("even.png", 256, 64);
    {
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture = Create(Native(odd, "refcount", {{"address", "wrap"}}));
        EXPECT_TRUE(Reported(reports, "(_width & (_width - 1)) == 0"));
        EXPECT_TRUE(Reported(reports, "(_height & (_height - 1)) == 0"));
    }
    {
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture =
            Create(Native(odd, "refcount", {{"address", "wrap"}, {"storage", "disk-onquery"}}));
        EXPECT_EQ(reports.Count(), 0u) << "an on-query storage learns its size at the upload";
        UsingPointer<Texture> user(texture);
        EXPECT_TRUE(Reported(reports, "(_width & (_width - 1)) == 0"));
    }
    CapturedReports reports;
    ObjectSmartPointer<Texture> texture = Create(Native(even, "always", {{"address", "wrap"}}));
    EXPECT_EQ(reports.Count(), 0u);
}

// ------------------------------------------------------------------ coordinates

TEST_F(TextureTest, PowerOfTwoTexturesArePaddedAndScaleEveryCoordinate) {
    // On a power-of-two device a 300 x 5 picture is stored as 512 x 8, the next powers of two, and
    // the loader counts 512 * 8 * 4 = 16384 bytes rather than 300 * 5 * 4.
    const std::string path = Picture("wide.png", 300, 5);
    UsePow2Device();
    // The counter is shared across the process, so only its growth is compared.
    const int64_t before = NativeTextureLoader::GetCurrentLoaded();
    ObjectSmartPointer<Texture> texture = Create(Native(path, "always"));
    EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded() - before, 512 * 8 * 4);
    EXPECT_GE(NativeTextureLoader::GetMaxLoaded(), 512 * 8 * 4);

    // The texture from Create is cast to NativeTexture to reach its loader and the handle that the
    // recording device keys its records by.
    const gpu::TextureHandle handle =
        dynamic_cast<NativeTexture*>(texture.operator->())->GetLoader()->GetDeviceTexture();
    const gpu::RecordingGpuDevice::TextureRecord* record = gpu->Texture(handle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 512);
    EXPECT_EQ(record->height, 8);
    // Pixel (299, 4) is the picture's; (300, 0) and (0, 5) are padding.
    auto pixel = [&](int x, int y) { return &record->pixels[(size_t(y) * 512 + x) * 4]; };
    // The picture's red byte holds x truncated to a byte (299 becomes 43) and green holds y, while
    // padding keeps alpha 0.
    EXPECT_EQ(pixel(299, 4)[0], uint8_t(299));
    EXPECT_EQ(pixel(299, 4)[1], 4);
    EXPECT_EQ(pixel(299, 4)[2], 0);
    EXPECT_EQ(pixel(299, 4)[3], 255);
    EXPECT_EQ(pixel(300, 0)[3], 0);
    EXPECT_EQ(pixel(0, 5)[3], 0);

    texture->DrawRect(Rect(0, 0, 300, 5), FloatRect::Whole());
    const std::vector<gpu::Vertex> rect = LastDraw().vertices;
    texture->Draw(Point(0, 0));
    const std::vector<gpu::Vertex> drawn = LastDraw().vertices;
    // Both ways of drawing the whole picture give the same quad: positions stay in picture pixels,
    // while the last corner's u is 300 / 512 = 0.5859375 and its v is 5 / 8 = 0.625, so the
    // padding is never sampled.
    for (const auto* vertices : {&rect, &drawn}) {
        ASSERT_EQ(vertices->size(), 4u);
        EXPECT_FLOAT_EQ((*vertices)[0].u, 0.0f);
        EXPECT_FLOAT_EQ((*vertices)[3].u, 0.5859375f);
        EXPECT_FLOAT_EQ((*vertices)[0].v, 0.0f);
        EXPECT_FLOAT_EQ((*vertices)[3].v, 0.625f);
        EXPECT_FLOAT_EQ((*vertices)[3].x, 300.0f);
        EXPECT_FLOAT_EQ((*vertices)[3].y, 5.0f);
    }
    texture->DrawTriangle(
        FPoint(0, 0), FPoint(10, 0), FPoint(0, 10), FPoint(0.5f, 0.0f), FPoint(1.0f, 0.5f), FPoint(0.0f, 1.0f));
    const std::vector<gpu::Vertex>& triangle = LastDraw().vertices;
    ASSERT_EQ(triangle.size(), 3u);
    // Triangle coordinates are given over the picture and scaled the same way: u 0.5 becomes 0.5 *
    // 0.5859375, and v 1.0 becomes 0.625.
    EXPECT_FLOAT_EQ(triangle[0].u, 0.5f * 0.5859375f);
    EXPECT_FLOAT_EQ(triangle[1].v, 0.5f * 0.625f);
    EXPECT_FLOAT_EQ(triangle[2].v, 0.625f);
}

TEST_F(TextureTest, PicturesAtTheirOwnSizeDrawWithCoordinatesZeroToOne) {
    const std::string path = Picture("wide.png", 300, 5);
    // Without the power-of-two device the device texture keeps the picture's 300 x 5, so the full
    // quad ends at u = v = 1.
    ObjectSmartPointer<Texture> texture = Create(Native(path, "always"));
    const gpu::TextureHandle handle =
        dynamic_cast<NativeTexture*>(texture.operator->())->GetLoader()->GetDeviceTexture();
    ASSERT_NE(gpu->Texture(handle), nullptr);
    EXPECT_EQ(gpu->Texture(handle)->width, 300);
    EXPECT_EQ(gpu->Texture(handle)->height, 5);
    texture->DrawAt(FPoint(10.5f, 20.0f));
    const std::vector<gpu::Vertex>& v = LastDraw().vertices;
    ASSERT_EQ(v.size(), 4u);
    // DrawAt keeps the fractional position: 10.5 plus the width of 300 gives 310.5.
    EXPECT_FLOAT_EQ(v[0].x, 10.5f);
    EXPECT_FLOAT_EQ(v[3].x, 310.5f);
    EXPECT_FLOAT_EQ(v[3].y, 25.0f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    // The top-left quarter: corner 2 is the top-left one.
    texture->DrawFloatRect(FloatRect(0, 30, 0, 10), FloatRect(0.0f, 0.5f, 0.5f, 1.0f));
    // FloatRect takes the start and end of x, then of y, so the target is 30 x 10 and the source
    // spans u 0 to 0.5 and v 0.5 to 1.
    const std::vector<gpu::Vertex>& q = LastDraw().vertices;
    EXPECT_FLOAT_EQ(q[0].u, 0.0f);
    EXPECT_FLOAT_EQ(q[0].v, 0.5f);
    EXPECT_FLOAT_EQ(q[1].u, 0.5f);
    EXPECT_FLOAT_EQ(q[2].v, 1.0f);
    EXPECT_FLOAT_EQ(q[2].x, 0.0f);
    EXPECT_FLOAT_EQ(q[2].y, 10.0f);
}

TEST_F(TextureTest, ClampAddressingChecksCoordinatesUpToOneAndABit) {
    const std::string path = Picture("a.png", 64, 32);
    ObjectSmartPointer<Texture> clamp = Create(Native(path, "always"));
    ObjectSmartPointer<Texture> wrap = Create(Native(path, "always", {{"address", "wrap"}}));
    // Clamped textures accept source coordinates from 0 up to 1 + 1 / 2048, about 1.000488: 1.0004
    // passes, while 1.001 and -0.1 are reported. Wrapped textures accept any value.
    const std::string uCheck = "0.0f <= u && u <= 1.0f + 1.0f / 2048";
    const std::string vCheck = "0.0f <= v && v <= 1.0f + 1.0f / 2048";
    struct Case {
        FloatRect src;
        bool uReported, vReported;
    } cases[] = {
        {FloatRect(0.0f, 1.0004f, 0.0f, 1.0f), false, false},
        {FloatRect(0.0f, 1.001f, 0.0f, 1.0f), true, false},
        {FloatRect(-0.1f, 1.0f, 0.0f, 1.0f), true, false},
        {FloatRect(0.0f, 1.0f, 0.0f, 1.001f), false, true},
    };
    for (const Case& c : cases) {
        // Cases are traced by the end of their source x range.
        SCOPED_TRACE(c.src.xEnd);
        CapturedReports reports;
        clamp->DrawRect(Rect(0, 0, 10, 10), c.src);
        EXPECT_EQ(Reported(reports, uCheck), c.uReported);
        EXPECT_EQ(Reported(reports, vCheck), c.vReported);
        reports.Clear();
        wrap->DrawRect(Rect(0, 0, 10, 10), c.src);
        // Quad points are only drawn with the wrapping texture, which reports nothing for any of
        // these sources.
        wrap->DrawQuadPoints(FPoint(0, 0), FPoint(1, 0), FPoint(0, 1), FPoint(1, 1), c.src);
        EXPECT_EQ(reports.Count(), 0u);
    }
    CapturedReports reports;
    // Only the third source pair has v = 2, so a report proves that all three pairs are checked.
    clamp->DrawTriangle(FPoint(0, 0), FPoint(1, 0), FPoint(0, 1), FPoint(0, 0), FPoint(0, 0), FPoint(0.0f, 2.0f));
    EXPECT_TRUE(Reported(reports, vCheck)) << "the third pair is checked too";
    reports.Clear();
    // Whole-picture draws use source coordinates 0 to 1 whatever the position, so negative
    // positions and silhouettes raise nothing.
    clamp->Draw(Point(-5, -5));
    clamp->DrawAt(FPoint(-5.0f, -5.0f));
    clamp->DrawSilhouette(Point(0, 0));
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(TextureTest, SilhouettesTakeTheColourFromTheVerticesAndUnloadedTexturesDrawPlain) {
    const std::string path = Picture("a.png", 64, 32);
    ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount"));
    CapturedReports reports;
    // Before any user the refcount texture has no device texture, and drawing still goes ahead
    // with stage 0 empty and nothing reported.
    texture->Draw(Point(0, 0));
    EXPECT_EQ(LastDraw().state.texture, 0u) << "not uploaded: no texture on stage 0";
    EXPECT_EQ(reports.Count(), 0u);
    UsingPointer<Texture> user(texture);
    texture->DrawSilhouette(Point(0, 0));
    EXPECT_NE(LastDraw().state.texture, 0u);
    // Silhouettes set colour argument 1 to Diffuse, taking colour from the vertices; the plain
    // Draw below sets it back to Texture, so each draw sets this state for itself.
    EXPECT_EQ(LastDraw().state.colorArg1, gpu::TextureArg::Diffuse);
    texture->DrawRectSilhouette(Rect(0, 0, 5, 5), FloatRect::Whole());
    EXPECT_EQ(LastDraw().state.colorArg1, gpu::TextureArg::Diffuse);
    texture->Draw(Point(0, 0));
    EXPECT_EQ(LastDraw().state.colorArg1, gpu::TextureArg::Texture);
    // Bind puts on the device the same handle that the draws used, and Unbind clears it.
    texture->Bind();
    EXPECT_EQ(gpu->State().texture, LastDraw().state.texture);
    texture->Unbind();
    EXPECT_EQ(gpu->State().texture, 0u);
    EXPECT_EQ(reports.Count(), 0u);
}

// ------------------------------------------------------------------ hit tests and storages

TEST_F(TextureTest, TheOpacityMapFollowsTheOpacityLevel) {
    // Alpha grows along x: 0, 40, 80, ... 280 capped at 255.
    const std::string path = Picture("ramp.png", 8, 3, [](int x, int) { return x * 40 > 255 ? 255 : x * 40; });
    struct Case {
        const char* level;
        int firstOpaqueX;  // 8: none
    } cases[] = {{"0", 0}, {"128", 4}, {"40", 1}, {"255", 7}, {"256", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ObjectSmartPointer<Texture> texture = Create(Native(path, "always", {{"opacityLevel", c.level}}));
        CapturedReports reports;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(texture->IsOpaque(x, y), x >= c.firstOpaqueX) << x << ", " << y;
                EXPECT_EQ(texture->IsTransparent(x, y), x < c.firstOpaqueX) << x << ", " << y;
            }
        // Points just outside the 8 x 3 picture, on each side, are neither opaque nor transparent.
        for (Point outside : {Point(8, 0), Point(-1, 1), Point(0, 3), Point(0, -1)}) {
            EXPECT_FALSE(texture->IsOpaque(outside.x, outside.y));
            EXPECT_FALSE(texture->IsTransparent(outside.x, outside.y));
        }
        EXPECT_EQ(reports.Count(), 0u);
    }
    CapturedReports reports;
    // 257 is one past the allowed range of 0 to 256.
    ObjectSmartPointer<Texture> bad = Create(Native(path, "always", {{"opacityLevel", "257"}}));
    EXPECT_TRUE(Reported(reports, "0 <= _opacityLevel && _opacityLevel <= 256"));
}

TEST_F(TextureTest, HitTestsBeforeTheFirstUploadAreReportedAndTheMapOutlivesUnloads) {
    const std::string path = Picture("half.png", 4, 4, [](int x, int) { return x < 2 ? 0 : 255; });
    ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount"));
    CapturedReports reports;
    // The opacity map is filled at upload, so before one both hit tests answer false and report
    // the empty map.
    EXPECT_FALSE(texture->IsOpaque(3, 0));
    EXPECT_FALSE(texture->IsTransparent(0, 0));
    EXPECT_TRUE(Reported(reports, "_opacityMap.size() != 0"));
    { UsingPointer<Texture> user(texture); }
    reports.Clear();
    // After the block the texture is unloaded, but the map is kept, so x >= 2 is still opaque and
    // x < 2 transparent.
    EXPECT_TRUE(texture->IsOpaque(3, 0));
    EXPECT_TRUE(texture->IsTransparent(1, 3));
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(TextureTest, UploadsAndUnloadsAlternateAndTheCounterFollowsThem) {
    const std::string path = Picture("a.png", 64, 32);
    // Both storages catch the same misuse by different checks: the preload one through its device
    // pointer, the on-query one through its size, which it only has while uploaded.
    struct Case {
        const char* storage;
        const char* secondUpload;  // the first report of an upload while uploaded
        const char* strayUnload;   // ... and of an unload while not uploaded
    } cases[] = {
        {"disk-preload", "_texture == NULL", "_texture != NULL"},
        {"disk-onquery", "_width == 0", "_width > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage);
        const int64_t base = NativeTextureLoader::GetCurrentLoaded();
        ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount", {{"storage", c.storage}}));
        CapturedReports reports;
        // One upload adds 64 * 32 * 4 = 8192 bytes, measured from the shared counter's starting
        // level.
        texture->Upload();
        EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded() - base, 64 * 32 * 4);
        EXPECT_EQ(reports.Count(), 0u);
        // A second upload is reported and changes neither the device nor the counter.
        texture->Upload();
        ASSERT_FALSE(reports.Texts().empty());
        EXPECT_NE(reports.Texts()[0].find(": " + std::string(c.secondUpload) + "\n"), std::string::npos);
        EXPECT_EQ(gpu->LiveTextureCount(), 1u);
        EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded() - base, 64 * 32 * 4);
        // A single unload releases the texture, even after two uploads.
        texture->Unload();
        EXPECT_EQ(gpu->LiveTextureCount(), 0u);
        EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), base);
        reports.Clear();
        // A stray unload is reported and leaves the counter at its base, never below it.
        texture->Unload();
        ASSERT_FALSE(reports.Texts().empty());
        EXPECT_NE(reports.Texts()[0].find(": " + std::string(c.strayUnload) + "\n"), std::string::npos);
        EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), base);
    }
}

TEST_F(TextureTest, APictureThatDoesNotDecodeUploadsNothingAndUnloadsQuietly) {
    // The file begins like a PNG picture, but the rest cannot be decoded.
    dir.Write("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not really");
    const std::string path = dir.File("broken.png");
    const std::string good = Picture("a.png", 64, 32);
    ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount", {{"storage", "disk-onquery"}}));
    CapturedReports reports;
    {
        // The upload made for this user tries to decode, reports the failure and puts nothing on
        // the device.
        UsingPointer<Texture> user(texture);
        EXPECT_GT(reports.Count(), 0u) << "the decode failure itself is reported";
        EXPECT_EQ(gpu->LiveTextureCount(), 0u);
        reports.Clear();
    }
    EXPECT_EQ(reports.Count(), 0u) << "no device texture to release, nothing to report";
    // The failed upload adds nothing to the loader counter.
    EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), 0);
}

}  // namespace

namespace {

TEST_F(TextureTest, TheShutdownReportShowsThePeakInPaddedBytesAndWhatIsStillLoaded) {
    const std::string path = Picture("wide.png", 300, 5);
    // Each 300 x 5 texture counts 16384 padded bytes, 32768 for the two; while they are loaded,
    // the memory report flags that the counter is not back at zero.
    UsePow2Device();
    {
        ObjectSmartPointer<Texture> first = Create(Native(path, "always"));
        ObjectSmartPointer<Texture> second = Create(Native(path, "refcount"));
        UsingPointer<Texture> user(second);
        EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), 2 * 512 * 8 * 4);
        CapturedReports reports;
        NativeTextureLoader::ReportMemoryUsage();
        EXPECT_TRUE(Reported(reports, "_currentLoaded == 0"));
    }
    // Leaving the block destroys both textures, so the current count is zero while the peak stays
    // at least 32768; now the report is quiet and only logs the peak.
    EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), 0);
    EXPECT_GE(NativeTextureLoader::GetMaxLoaded(), 2 * 512 * 8 * 4);
    CapturedReports reports;
    NativeTextureLoader::ReportMemoryUsage();
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_NE(LogText().find("Max video memory usage: " + std::to_string(NativeTextureLoader::GetMaxLoaded())),
        std::string::npos);
}

TEST_F(TextureTest, OnlyFramedTexturesHaveAnInnerRectangle) {
    const std::string path = Picture("a.png", 64, 32);
    ObjectSmartPointer<Texture> texture = Create(Native(path, "always"));
    CapturedReports reports;
    // A plain native texture has no inner rectangle: asking for one reports "false" and gives an
    // empty rectangle.
    const Rect inner = texture->GetInnerRectangle();
    EXPECT_TRUE(Reported(reports, "false"));
    EXPECT_EQ(inner.width, 0);
    EXPECT_EQ(inner.height, 0);
}

}  // namespace
