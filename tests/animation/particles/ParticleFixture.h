#pragma once
#include "support/RenderDeviceFixture.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/math/Math.h"
#include "engine/images/ImageFixtures.h"
#include "engine/resources/Locale.h"

#include <tinyxml.h>
#include <unistd.h>

#include <string>

// The program's render device on the recording drawing device, with the shared particle buffer
// made through the device's creation hook as the program makes it; the working folder is the
// test's own, where it writes its pictures and files; the locale is "English"; the random
// generator starts from the same seed in every test.
class ParticleFixture : public RenderDeviceTest {
protected:
    void SetUp() override {
        RenderDeviceTest::SetUp();
        RenderDeviceHooks hooks = RenderDevice::Hooks();
        hooks.deviceCreated = &CreateParticleVertexBuffer;
        RenderDevice::SetHooks(hooks);
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(getcwd(_previous, sizeof _previous), nullptr);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        SetCurrentLocaleProvider([] { return std::string("English"); });
        Math::seedRandom(1);
    }
    void TearDown() override {
        effectLibrary.Clear();
        Render::device.Release();
        SetCurrentLocaleProvider(nullptr);
        ASSERT_EQ(chdir(_previous), 0);
        RenderDeviceTest::TearDown();
    }

    void Picture(const std::string& path, int width, int height) {
        dir.Write(path, fixtures::PatternPng(width, height));
    }

    // A definition read from one element: attributes and children as written in a particle file.
    ParticleSystem Define(const std::string& attributes, const std::string& children = "") {
        TiXmlDocument document;
        document.Parse(("<ParticleSystem " + attributes + ">" + children + "</ParticleSystem>").c_str());
        ParticleSystem system;
        EXPECT_NE(document.RootElement(), nullptr) << attributes << children;
        if (document.RootElement() != nullptr) system.Load(*document.RootElement());
        return system;
    }

    // Writes the file (root "Particles" around body) and reads it with the library's readers.
    void LoadParticles(const std::string& body, const std::string& name = "particles.xml") {
        dir.Write(name, "<Particles>" + body + "</Particles>");
        effectLibrary.LoadParticles(name);
    }
    void LoadEffects(const std::string& body, const std::string& name = "effects.xml") {
        dir.Write(name, "<Effects>" + body + "</Effects>");
        effectLibrary.LoadEffects(name);
    }

private:
    char _previous[4096] = {};
};
