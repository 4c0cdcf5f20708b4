// What the tank asks of every client: the fog for a height (the built-in table, interpolated and
// held beyond its ends, or a fixed rate), the box centred on the client's x and standing on its y,
// truncated toward zero, its corners, and whether two boxes meet.
#include "aquarium/support/TankTest.h"

#include "aquarium/clients/VolumeObject.h"
#include "aquarium/clients/ZOrderClientControl.h"

namespace {

// A client of a given place and size.
class BoxClient : public ZOrderClientControl {
public:
    BoxClient(float x, float y, float width, float height, float fixedFog = -1)
        : ZOrderClientControl(ObjectWeakPointer<Control>(), ObjectWeakPointer<XmlElement>(Element("Client"))), _x(x),
          _y(y), _width(width), _height(height) {
        _fixedFogRate = fixedFog;
    }
    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override {}
    void Update(float) override {}
    ObjectSmartPointer<XmlElement> Save() override { return ObjectSmartPointer<XmlElement>(); }
    float GetZOrder() override { return 0; }
    float GetX() override { return _x; }
    float GetY() override { return _y; }
    float GetWidth() override { return _width; }
    float GetHeight() override { return _height; }

private:
    float _x, _y, _width, _height;
};

class SceneClientsTest : public TankTest {};

TEST_F(SceneClientsTest, TheFogRateFollowsTheTableBetweenItsHeightsAndHoldsBeyondThem) {
    const ObjectSmartPointer<BoxClient> client(new BoxClient(0, 0, 10, 10));
    const struct {
        int y;
        float fog;
    } cases[] = {{59, 0.0f}, {60, 0.0f}, {133, 0.0745f}, {207, 0.15f}, {250, 0.3036f}, {298, 0.475f}, {1000, 0.475f}};
    for (const auto& c : cases) EXPECT_NEAR(client->GetFogRate(c.y), c.fog, 0.0005f) << c.y;
    const ObjectSmartPointer<BoxClient> fixed(new BoxClient(0, 0, 10, 10, 0.3f));
    EXPECT_FLOAT_EQ(fixed->GetFogRate(1000), 0.3f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneClientsTest, AClientsBoxIsCentredOnItsXStandsOnItsYAndIsTruncatedTowardZero) {
    const ObjectSmartPointer<BoxClient> fish(new BoxClient(100, 50.9f, 41, 20.5f));
    const ObjectSmartPointer<VolumeObject> box = fish->CreateVolumeObject();
    EXPECT_EQ(box->GetBox().x, 79);  // 100 - 20.5
    EXPECT_EQ(box->GetBox().y, 50);
    EXPECT_EQ(box->GetBox().width, 41);
    EXPECT_EQ(box->GetBox().height, 20);
    const VolumeObject left(Vector3(-3.7f, -0.2f, 9), 10, 10);
    EXPECT_EQ(left.GetBox().x, -3);
    EXPECT_EQ(left.GetBox().y, 0);

    const VolumeObject square(Vector3(0, 0, 0), 10, 10);
    const Point corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(square.GetCorner(i).x, corners[i].x) << i;
        EXPECT_EQ(square.GetCorner(i).y, corners[i].y) << i;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const Point none = square.GetCorner(4);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Assertion failed: false"});
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

// A corner on the other box's left or bottom edge lies in it; the right and top edges are outside.
// Two boxes crossed like a plus sign have no corner in each other and do not meet by this test.
TEST_F(SceneClientsTest, BoxesMeetWhenACornerOfOneLiesInTheOther) {
    const struct {
        const char* name;
        Rect a, b;
        bool meet;
    } cases[] = {
        {"touching on the left edge", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {"a column apart", {0, 0, 10, 10}, {11, 0, 10, 10}, false},
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"one inside the other", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {"a plus sign", {0, 4, 10, 2}, {4, 0, 2, 10}, false},
    };
    for (const auto& c : cases) {
        const VolumeObject a(Vector3(float(c.a.x), float(c.a.y), 0), float(c.a.width), float(c.a.height));
        const VolumeObject b(Vector3(float(c.b.x), float(c.b.y), 0), float(c.b.width), float(c.b.height));
        EXPECT_EQ(a.Intersects(b), c.meet) << c.name;
        EXPECT_EQ(b.Intersects(a), c.meet) << c.name << ", the other way";
    }
}

}  // namespace
