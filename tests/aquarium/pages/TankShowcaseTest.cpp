// The showcase of a tank's pieces: built from its children by their names, updated and drawn in
// the tank's order whatever the order of the file, in the control's coordinates; a name no piece
// has is reported where it stands. The draws are read with everything the harness keeps of them.
#include "aquarium/support/TankTest.h"

#include "aquarium/pages/TankShowcaseControl.h"
#include "core/math/Color.h"
#include "core/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace {

using Lines = std::vector<std::string>;

Lines journal;

// A piece that notes its calls and draws one square of 10 at its element's x, y, at depth z, with
// a colour per corner, the fog on in its colour when asked, and the texture matrix moved by u.
class NotingPiece : public TankPiece {
public:
    explicit NotingPiece(const ElementReader& reader)
        : _name(reader.GetString("name")), _x(reader.GetIntOrDef("x", 0)), _y(reader.GetIntOrDef("y", 0)),
          _z(reader.GetFloatOrDef("z", 0)), _fog(reader.GetBoolOrDef("fog", false)), _u(reader.GetFloatOrDef("u", 0)) {}
    void Update(float) override { journal.push_back("update " + _name); }
    void Draw() override {
        journal.push_back("draw " + _name);
        RenderDevice& device = Render::device;
        if (_fog) {
            device.SetFogEnable(true);
            device.SetFogColor(Color(10, 20, 30));
        }
        device.SetMatrixMode(1);
        device.PushMatrix();
        device.Translate(_u, 0, 0);
        const float x = float(_x), y = float(_y);
        device.DrawQuad(Vector3(x, y, _z), Vector3(x + 10, y, _z), Vector3(x + 10, y + 10, _z), Vector3(x, y + 10, _z),
            Color(255, 0, 0, 255), Color(0, 255, 0, 255), Color(0, 0, 255, 255), Color(255, 255, 255, 128), 0, 1, 0, 1);
        device.PopMatrix();
        device.SetMatrixMode(0);
        if (_fog) device.SetFogEnable(false);
    }

private:
    std::string _name;
    int _x, _y;
    float _z;
    bool _fog;
    float _u;
};

class TankShowcaseTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        const auto make = [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
            return std::make_unique<NotingPiece>(reader);
        };
        TankPieces::Register("testMedic", {TankUpdateStep::Medic, TankDrawStep::Medic, make});
        TankPieces::Register("testCompressor", {TankUpdateStep::Compressor1, TankDrawStep::Compressor1, make});
        TankPieces::Register("testBackground", {TankUpdateStep::Background, TankDrawStep::BackBackground, make});
        journal.clear();
    }
};

TEST_F(TankShowcaseTest, PiecesAreUpdatedAndDrawnInTheTanksOrderInTheControlsPlace) {
    LoadScreen("<ControlContainer><TankShowcaseControl><position x='100' y='50'/>"
               "<testMedic name='box' x='5' y='6'/><testBackground name='back'/>"
               "<testCompressor name='air1' fog='true' z='0.25' u='0.5'/><testCompressor name='air2'/>"
               "</TankShowcaseControl></ControlContainer>");
    ASSERT_NE(Showcase(), nullptr);
    TankFrame(0.1f);
    // Updated as a tank updates its equipment before its background; drawn back to front, the
    // medicine box over the compressors; pieces of one step in the file's order.
    EXPECT_EQ(journal, (Lines{"update air1", "update air2", "update box", "update back", "draw back", "draw air1",
                           "draw air2", "draw box"}));
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 4u);
    const DrawnQuad& box = quads[3];
    EXPECT_FLOAT_EQ(box.left, 105);
    EXPECT_FLOAT_EQ(box.bottom, 56);
    // Each corner's colour, its alpha as the device scales it.
    const uint32_t corners[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    ASSERT_EQ(box.colors.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(box.colors[i] & 0xFFFFFFu, corners[i] & 0xFFFFFFu) << i;
        EXPECT_NEAR(int(box.colors[i] >> 24), int(corners[i] >> 24), 1) << i;
    }
    EXPECT_FALSE(box.fog);
    const DrawnQuad& air1 = quads[1];
    EXPECT_TRUE(air1.fog);
    EXPECT_EQ(air1.fogColor & 0xFFFFFFu, 0x0A141Eu);
    EXPECT_FLOAT_EQ(air1.depth, 0.25f);
    EXPECT_FLOAT_EQ(air1.textureMatrix._31, 0.5f);  // (u, v, 1): the move sits in the third row
    EXPECT_FLOAT_EQ(air1.uMax, 1);
    EXPECT_TRUE(quads[2].textureMatrix == Matrix4::Identity());
    EXPECT_FALSE(quads[2].fog);
    EXPECT_NE(Showcase()->FindPiece("testCompressor"), nullptr);
    EXPECT_EQ(Showcase()->FindPiece("testFeeder"), nullptr);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TankShowcaseTest, AChildThatIsNoPieceIsReportedWhereItStandsAndLeftOut) {
    LoadScreen("<ControlContainer><TankShowcaseControl><testMedic name='box'/><feeder/></TankShowcaseControl>"
               "</ControlContainer>");
    ASSERT_NE(Showcase(), nullptr);
    EXPECT_EQ(ReportLines(), Lines{"Error: Unknown tank piece feeder"});
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("TankShowcaseControl/feeder, no tank piece has this name"), std::string::npos)
        << lines.Texts()[0];
    TankFrame(0.1f);
    EXPECT_EQ(journal, (Lines{"update box", "draw box"}));
}

}  // namespace
