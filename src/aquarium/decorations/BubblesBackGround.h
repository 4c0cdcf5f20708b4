#pragma once
#include "core/math/SplinePath.h"
#include "core/object/UsingPointer.h"
#include "engine/render/BlendMode.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <cstddef>
#include <vector>

class ElementReader;

// What a BubblesBackGround's "description" and "scale" say.
struct BubblesData {
    std::string textureId;
    int width = 0;
    int height = 0;
    float minPause = 0, maxPause = 0;
    float minSpeed = 0, maxSpeed = 0;
    float amplitude = 0, period = 0;
    bool hasBlendMode = false;  // false for a word that is none of "add", "alpha", "multiply"
    BlendMode blendMode = BlendMode::Alpha;
    int emitters = 0;
    struct Range {
        float min, max;
    };
    std::vector<Range> scale;  // one key of every bubble's size curve each

    // Every bubble of every column is kept and drawn: a hostile count or a pause near 0 would
    // otherwise take memory and time without end.
    static constexpr int MAX_EMITTERS = 100;
    static constexpr std::size_t MAX_BUBBLES = 256;  // in one column

    static BubblesData Read(const ElementReader& reader);
};

// Columns of bubbles rising beside the tank: "emitters" columns spread over x 0 .. "width", each
// letting a bubble go every "minPause" .. "maxPause" seconds, rising at "minSpeed" .. "maxSpeed" to
// "height" while wobbling sideways (sin(y / period) × amplitude) and growing along its own size
// curve. The columns are full from the first frame, each at its own phase.
class BubblesBackGround : public MouseTransparentControl {
public:
    struct Bubble {
        float y;
        float speed;
        SplinePath<float> size;
    };
    struct Column {
        float pause = 0;
        std::vector<Bubble> bubbles;  // oldest first
    };

    BubblesBackGround(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override;

    const std::vector<Column>& GetColumns() const { return _columns; }
    // For tests that place bubbles where they need them.
    std::vector<Column>& GetColumns() { return _columns; }
    // The column's x before the wobble.
    float ColumnX(int column) const;

private:
    Bubble NewBubble(float y) const;
    float NewPause() const;
    // Fills the column up to the top as if it had been running.
    void Fill(Column& column, const ElementReader& reader);

    BubblesData _data;
    UsingPointer<Texture> _texture;
    std::vector<Column> _columns;
    bool _fillReported = false;
    bool _crowdReported = false;
};
