/*
 * Fixture for resource tests: SetUp creates the recording render device and installs the animation
 * kinds and the text parameter replacer, and TearDown destroys the resources and clears every hook
 * before releasing the device, so no test sees another's state. Picture and LoadXml write files
 * into the fixture's folder and load them, and LastDraw reads back the bounds of the most recent
 * draw.
 */
#pragma once
#include "support/RenderDeviceFixture.h"

#include "animation/frames/CreateAnimation.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/ImageFixtures.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <string>
#include <vector>

// The resource manager with the animation kinds and the template replacement installed, as the
// program installs them, drawing on the recording device; pictures are written by the test.
class ResourceFixture : public RenderDeviceTest {
protected:
    void SetUp() override {
        RenderDeviceTest::SetUp();
        // The device is created before the animation kinds are registered.
        Render::device.CreateDevice(nullptr, false);
        RegisterAnimationResources();
        Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
    }
    void TearDown() override {
        // Resources go before the device they were made on is released.
        resourceManager.Destroy();
        // Static hooks are reset to their empty form so the next test starts clean.
        ResourceManager::SetAnimationHooks(AnimationHooks());
        ResourceManager::SetTemplateParameterReplacer(nullptr);
        Locale::SetTreeParameterReplacer(nullptr);
        Render::device.Release();
        RenderDeviceTest::TearDown();
    }

    std::string Picture(const std::string& name, int width, int height) {
        // Returns the written file's path.
        return dir.Write(name, fixtures::PatternPng(width, height));
    }
    void LoadXml(const std::string& body, const std::string& name = "res.xml") {
        // Each call writes the same file unless a name is given, so a later load overwrites the
        // earlier text.
        resourceManager.LoadResourceFile(dir.Write(name, "<Resources>" + body + "</Resources>"));
    }

    // The one draw recorded since the last clear: its rectangle and texture range.
    struct Drawn {
        float x0, x1, y0, y1, u0, u1, v0, v1;
        gpu::TextureHandle texture;
    };
    Drawn LastDraw() {
        // Minimums start high and maximums low so the first vertex sets every bound; with no draws
        // these values and texture 0 come back after the failed expectation.
        Drawn d{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 0};
        EXPECT_FALSE(gpu->Draws().empty());
        if (gpu->Draws().empty()) return d;
        const auto& draw = gpu->Draws().back();
        for (const gpu::Vertex& v : draw.vertices) {
            d.x0 = std::min(d.x0, v.x), d.x1 = std::max(d.x1, v.x);
            d.y0 = std::min(d.y0, v.y), d.y1 = std::max(d.y1, v.y);
            d.u0 = std::min(d.u0, v.u), d.u1 = std::max(d.u1, v.u);
            d.v0 = std::min(d.v0, v.v), d.v1 = std::max(d.v1, v.v);
        }
        d.texture = draw.state.texture;
        return d;
    }
};
