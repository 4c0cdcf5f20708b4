/*
 * Tests a mesh that splits a texture's covered range into a grid of cells whose nodes can each be
 * moved or faded. Each test makes pictures with Sized and builds a TextureMesh over a range of the
 * picture. It then checks node positions, the draws recorded by the fixture's recording device, or
 * the reports raised on bad input. Draw sends one four-corner quad per cell, so c columns and r
 * rows give c × r draws.
 */
#include "engine/textures/TextureTestSupport.h"

#include "engine/textures/PartialTexture.h"
#include "engine/textures/TextureMesh.h"

namespace {

class TextureMeshTest : public TextureTest {
protected:
    // Names the PNG after its size; upload "refcount" ties the device texture's life to its users,
    // as HoldingAMeshKeepsItsTextureUploaded checks.
    ObjectSmartPointer<Texture> Sized(int width, int height) {
        return Create(
            Native(Picture(std::to_string(width) + "x" + std::to_string(height) + ".png", width, height), "refcount"));
    }
};

TEST_F(TextureMeshTest, NodesSpanTheCoveredPartOfThePicture) {
    ObjectSmartPointer<Texture> small = Sized(64, 32);
    // Ranges of 1.0 by 1.0 cover the whole 64 × 32 picture, so the one cell's four nodes sit on
    // its corners.
    TextureMesh one(small, 1, 1, 1.0f, 1.0f);
    EXPECT_TRUE(one.GetPosition(0, 0) == FPoint(0, 0));
    EXPECT_TRUE(one.GetPosition(1, 0) == FPoint(64, 0));
    EXPECT_TRUE(one.GetPosition(0, 1) == FPoint(0, 32));
    EXPECT_TRUE(one.GetPosition(1, 1) == FPoint(64, 32));
    EXPECT_EQ(one.GetRectangle().width, 64);
    EXPECT_EQ(one.GetRectangle().height, 32);

    ObjectSmartPointer<Texture> big = Sized(256, 128);
    // The range 0..0.5 across and 0..1 down of a 256 × 128 picture covers 128 × 128; 4 columns and
    // 2 rows make cells of 32 × 64, hence node (1, 1) at (32, 64).
    TextureMesh mesh(big, 4, 2, 0.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_TRUE(mesh.GetPosition(1, 1) == FPoint(32, 64));
    EXPECT_EQ(mesh.GetRectangle().width, 128);
    // GetPosition returns a reference, so assigning moves the node; ResetPoints puts the node back
    // on its grid point.
    mesh.GetPosition(2, 1) = FPoint(7, 9);
    EXPECT_TRUE(mesh.GetPosition(2, 1) == FPoint(7, 9));
    mesh.ResetPoints();
    EXPECT_TRUE(mesh.GetPosition(2, 1) == mesh.GetGridPoint(2, 1));
}

TEST_F(TextureMeshTest, HoldingAMeshKeepsItsTextureUploaded) {
    ObjectSmartPointer<Texture> texture = Sized(64, 32);
    {
        TextureMesh mesh(texture, 2, 2, 1.0f, 1.0f);
        // The ObjectSmartPointer outside the block still holds the texture, yet the device copy is
        // live only while the mesh exists.
        EXPECT_EQ(gpu->LiveTextureCount(), 1u);
    }
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

TEST_F(TextureMeshTest, EachCellIsOneQuadWithItsNodesAndTheirAlphas) {
    ObjectSmartPointer<Texture> texture = Sized(256, 128);
    TextureMesh mesh(texture, 4, 2, 0.0f, 0.5f, 0.0f, 1.0f);
    // Fading node (0, 0) and moving node (1, 1) lets the checks below tell which corner of which
    // cell each node feeds.
    mesh.GetAlpha(0, 0) = 0;
    mesh.GetPosition(1, 1) = FPoint(40, 70);
    mesh.Draw();
    const auto& draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 8u);
    // Columns outer, rows inner: draw 0 is cell (0, 0), draw 1 cell (0, 1), draw 2 cell (1, 0).
    const std::vector<gpu::Vertex>& cell = draws[0].vertices;
    ASSERT_EQ(cell.size(), 4u);
    // Corners run (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1): corner 1's u is 32 / 256 =
    // 0.125, corner 2's v is half of 0..1 over 2 rows, and corner 3 is the moved node (40, 70).
    EXPECT_FLOAT_EQ(cell[0].u, 0.0f);
    EXPECT_FLOAT_EQ(cell[1].u, 0.125f);
    EXPECT_FLOAT_EQ(cell[0].v, 0.0f);
    EXPECT_FLOAT_EQ(cell[2].v, 0.5f);
    EXPECT_FLOAT_EQ(cell[1].x, 32.0f);
    EXPECT_FLOAT_EQ(cell[3].x, 40.0f);
    EXPECT_FLOAT_EQ(cell[3].y, 70.0f);
    EXPECT_FLOAT_EQ(draws[2].vertices[0].u, 0.125f);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(draws[1].vertices[1].x, 40.0f) << "node (1, 1) is corner 1 of cell (0, 1)";
    // Only the corners on node (0, 0) fade; colours stay white.
    for (size_t d = 0; d < draws.size(); ++d)
        for (size_t k = 0; k < 4; ++k) {
            const uint32_t color = draws[d].vertices[k].color;
            EXPECT_EQ(color & 0xFFFFFF, 0xFFFFFFu);
            // Alpha sits in the top byte and the colour in the low three; only draw 0 corner 0
            // comes from the faded node.
            EXPECT_EQ(color >> 24 == 0, d == 0 && k == 0) << "draw " << d << " corner " << k;
        }
}

// The cells go to the texture as one list: every cell is drawn with the picture, the draw after
// the mesh is not, and a part of a sheet maps every cell into the sheet.
TEST_F(TextureMeshTest, AllCellsDrawWithThePictureAndNothingAfterThemDoes) {
    ObjectSmartPointer<Texture> sheet = Sized(256, 128);
    ObjectSmartPointer<Texture> part(new PartialTexture(sheet, 64, 0, 32, 32));
    for (const bool onPart : {false, true}) {
        SCOPED_TRACE(onPart ? "part of a sheet" : "whole picture");
        TextureMesh mesh(onPart ? part : sheet, 2, 2, 1.0f, 1.0f);
        // Clearing after the mesh is built keeps its upload out of the record, so the five draws
        // are the four cells and the rectangle.
        gpu->ClearRecord();
        mesh.Draw();
        Render::device.DrawRect(0, 0, 4, 4);
        const auto& draws = gpu->Draws();
        ASSERT_EQ(draws.size(), 5u);
        for (size_t d = 0; d < 4; ++d) EXPECT_NE(draws[d].state.texture, 0u) << "cell " << d;
        EXPECT_EQ(draws[4].state.texture, 0u) << "the mesh unbinds its picture after its cells";
        // Cell (1, 1) is the last: its far corner is the far corner of the covered range.
        const float uEnd = onPart ? 96.0f / 256.0f : 1.0f;
        const float vEnd = onPart ? 32.0f / 128.0f : 1.0f;
        const float uMid = onPart ? 80.0f / 256.0f : 0.5f;
        EXPECT_FLOAT_EQ(draws[3].vertices[3].u, uEnd);
        EXPECT_FLOAT_EQ(draws[3].vertices[3].v, vEnd);
        EXPECT_FLOAT_EQ(draws[3].vertices[0].u, uMid);
        EXPECT_FLOAT_EQ(draws[1].vertices[0].u, onPart ? 0.25f : 0.0f);
    }
}

TEST_F(TextureMeshTest, TheCurrentAlphaFadesTheWholeMeshButTheColourDoesNotTintIt) {
    ObjectSmartPointer<Texture> texture = Sized(64, 32);
    TextureMesh mesh(texture, 1, 1, 1.0f, 1.0f);
    mesh.Draw();
    // The top byte of a corner drawn with nothing pushed is the reference alpha.
    const uint32_t full = gpu->Draws().back().vertices[3].color >> 24;
    Render::device.PushColor(Color(255, 0, 0, 255));
    Render::device.PushAlpha(0.5f);
    mesh.Draw();
    Render::device.PopAlpha();
    Render::device.PopColor();
    const uint32_t faded = gpu->Draws().back().vertices[3].color;
    // PushAlpha(0.5) halves it, within 2 for rounding, while the pushed red leaves the low bytes
    // white.
    EXPECT_NEAR(double(faded >> 24), full / 2.0, 2.0);
    EXPECT_EQ(faded & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TextureMeshTest, BadIndicesAndTexturesOfAnotherSizeAreReported) {
    ObjectSmartPointer<Texture> texture = Sized(64, 32);
    ObjectSmartPointer<Texture> same = Sized(64, 32);
    ObjectSmartPointer<Texture> other = Sized(32, 32);
    TextureMesh mesh(texture, 2, 3, 1.0f, 1.0f);
    CapturedReports reports;
    // A 2-column, 3-row mesh has nodes i 0..2 and j 0..3, so i = 3 and j = -1 each raise one
    // report.
    mesh.GetPosition(3, 0) = FPoint(1, 1);
    mesh.GetAlpha(0, -1) = 7;
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_TRUE(Reported(reports, "0 <= i && i <= _columns && 0 <= j && j <= _rows"));
    reports.Clear();
    // Only a texture whose hardware width and height match the current one is taken without a
    // report.
    mesh.SetTexture(same);
    EXPECT_EQ(reports.Count(), 0u);
    mesh.SetTexture(other);
    EXPECT_TRUE(Reported(reports, "_texture->GetRectangle().IsEqualToHW(texture->GetRectangle())"));
    reports.Clear();
    // Zero columns is reported, and the test still calls Draw on that mesh.
    TextureMesh empty(texture, 0, 2, 1.0f, 1.0f);
    EXPECT_TRUE(Reported(reports, "columns > 0 && rows > 0"));
    empty.Draw();
}

}  // namespace
