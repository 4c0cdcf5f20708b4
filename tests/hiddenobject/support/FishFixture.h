#pragma once
// Fish on the hidden-object harness: frame animations of plain frames the test makes, fish
// descriptions written as the screens write them, and what a fish's draw leaves.
#include "hiddenobject/support/HiddenObjectFixture.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "hiddenobject/fish/FishBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FishFixture : public HiddenObjectFixture {
protected:
    // The animation layer's kinds of animation, as the game registers them.
    void SetUp() override;

    // An animation "id" of count frames of w x h opaque pixels.
    void AddAnimation(const std::string& id, int count, int w = 32, int h = 16);
    // A "FishBase" description: the animations "side" (8 frames) and "front" (5) unless named,
    // the swim rectangle and the speed.
    static std::string Description(float speed,
        const std::string& rect = "x='0' y='0' width='400' height='200' "
                                  "minDistX='100' maxAngleDegrees='30'",
        const std::string& side = "side", const std::string& front = "front");
    // A fish of that description, not yet initialised.
    std::unique_ptr<FishBase> MakeFish(const std::string& description);
    // The frame of an animation, to compare with the frame a fish shows.
    Texture* FrameOf(const std::string& animation, int index);
    static Texture* Shown(const FishBase& fish);
    // The draws of a frame in which draw runs over the screen, as a control's draw would (with
    // the frame's blending).
    std::vector<DrawnQuad> DrawnInFrame(const std::function<void()>& draw);
    // The x on the screen of the left edge of the picture in the last draw: with the picture
    // mirrored it is the draw's right edge.
    float PictureLeftEdgeX() const;

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
};
