// A mirrored ray of the sunlight lamp drawn on the OpenGL device and read back: the device draws
// the x scale of -1 without culling the flipped quad, and the light lands at 800 - x, added to
// what lies below at the ray's alpha.
#include "gui/support/GuiGlFixture.h"

#include "aquarium/comfort/SunlightBackComfort.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using SunlightReadBackGlTest = GuiGlFixture;

// One ray at x 150, y 300, its full path alpha (the ramp's top is 10 above minY): 0.75 halfway
// through its life. The hole picture is clear, so only the ray adds light.
const char* const kLamp = "<sunlightComfort variable='gl.tankId. Sunlight'><sounds buy='none'/>"
                          "<hartsAround x='0' y='0'/><rays minAngle='-10' maxAngle='20' minX='150' maxX='150'"
                          " minY='300'><usual maxCount='1' maxY='300'/><upgraded maxCount='1' maxY='310'/></rays>"
                          "</sunlightComfort>";

TEST_F(SunlightReadBackGlTest, AMirroredRayLightsTheOtherSideOfTheScreen) {
    Picture("ray", 200, 64, [](int, int) { return 0xFFFFFFFFu; });
    Picture("hole", 4, 4, [](int, int) { return 0u; });
    PermanentStorage::SetLocalInt("gl1 Sunlight", 1);
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(kLamp, kLamp + std::strlen(kLamp)));
    // The side a ray falls on comes from the C library's generator: the first seed that mirrors.
    std::unique_ptr<SunlightBackComfort> lamp;
    for (unsigned seed = 1; seed < 100; ++seed) {
        std::srand(seed);
        lamp = std::make_unique<SunlightBackComfort>(ElementReader(document->GetRoot()));
        ASSERT_EQ(lamp->GetRays().size(), 1u);
        if (!lamp->GetRays().front()->unmirrored) break;
    }
    SunlightBackComfort::Ray& ray = *lamp->GetRays().front();
    ASSERT_FALSE(ray.unmirrored);
    ray.time = ray.lifeTime / 2;
    ClearScreen();
    lamp->Draw();
    const uint32_t lit = At(650, 298);
    EXPECT_TRUE(Near(lit, 0xFFBFBFBFu, 4)) << Hex(lit);
    EXPECT_EQ(At(150, 298), 0xFF000000u) << "nothing where the unmirrored ray would fall";
    EXPECT_EQ(Render::device.GetBlendMode(), BlendMode::Alpha);
}

}  // namespace
