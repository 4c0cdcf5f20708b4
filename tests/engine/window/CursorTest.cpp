/*
 * Checks the cursor against a test window. Showing or hiding the system cursor leaves its counter
 * at 0 or -1 whatever it was, and the system shape follows the cursor state only inside the client
 * area. The custom picture is drawn as one quad hung from each state's hot spot. CursorFixture
 * moves into the temporary folder so that the cursor's relative picture paths resolve there.
 */
#include "engine/window/Cursor.h"
#include "engine/window/Window.h"
#include "engine/images/ImageFixtures.h"
#include "engine/window/WindowTestSupport.h"

#include <algorithm>
#include <unistd.h>

namespace {

// Runs the test inside the temporary folder, where the cursor's relative picture paths lead.
class CursorFixture : public WindowFixture {
protected:
    // A Cursor reports a missing picture when it is constructed, so the folder must already be
    // current when a test builds one.
    void SetUp() override {
        WindowFixture::SetUp();
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
        _previousDir = buffer;
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        window = std::make_unique<Window>(1, false, "Title");
    }
    void TearDown() override {
        // The window goes before the folder is restored and before the base fixture tears down.
        window.reset();
        EXPECT_EQ(chdir(_previousDir.c_str()), 0);
        WindowFixture::TearDown();
    }
    // Text has no picture of its own; the Text case below draws exactly like Normal.
    void WritePictures(int width, int height) {
        for (const char* name : {"normal", "active", "pressed", "forbidden"})
            dir.Write(std::string("textures/cursor_") + name + ".png", fixtures::PatternPng(width, height));
    }

    std::unique_ptr<Window> window;

private:
    std::string _previousDir;
};

}  // namespace

TEST_F(CursorFixture, ShowAndHideSettleTheCounterWhateverItWas) {
    WritePictures(4, 4);
    Cursor cursor;
    // Starts on both sides of zero, including far below it, to show that the counter is set and
    // not merely moved by one.
    for (int start : {-7, -2, -1, 0, 1, 5}) {
        system.cursorCount = start;
        cursor.ShowSystemCursor();
        EXPECT_EQ(system.cursorCount, 0) << "shown from " << start;
        system.cursorCount = start;
        cursor.HideSystemCursor();
        EXPECT_EQ(system.cursorCount, -1) << "hidden from " << start;
    }
}

TEST_F(CursorFixture, SystemShapeFollowsTheStateInsideTheClientArea) {
    WritePictures(4, 4);
    Cursor cursor;
    EXPECT_EQ(cursor.GetState(), CursorState::Normal);
    struct Case {
        CursorState state;
        bool inClient;
        windowing::SystemCursor shape;
    };
    const Case cases[] = {
        {CursorState::Normal, true, windowing::SystemCursor::Arrow},
        {CursorState::Active, true, windowing::SystemCursor::Hand},
        {CursorState::Pressed, true, windowing::SystemCursor::Hand},
        {CursorState::Forbidden, true, windowing::SystemCursor::No},
        {CursorState::Text, true, windowing::SystemCursor::IBeam},
        {CursorState::Text, false, windowing::SystemCursor::Arrow},
        {CursorState::Active, false, windowing::SystemCursor::Arrow},
    };
    for (const Case& c : cases) {
        system.cursorCount = -3;
        // Preset to a shape other than the expected one, so a call that leaves the shape alone
        // fails.
        system.cursorShape = windowing::SystemCursor::No;
        if (c.state == CursorState::Forbidden) system.cursorShape = windowing::SystemCursor::Arrow;
        cursor.SetState(c.state);
        // Outside the client area every state gives Arrow, and the system cursor is shown either
        // way.
        cursor.SetSystemCursor(c.inClient);
        EXPECT_EQ(system.cursorShape, c.shape) << int(c.state) << " " << c.inClient;
        EXPECT_EQ(system.cursorCount, 0);
    }
}

TEST_F(CursorFixture, CustomCursorHangsFromItsHotSpot) {
    WritePictures(16, 32);
    Cursor cursor;
    struct Case {
        CursorState state;
        int left, bottom;  // of the drawn quad for the mouse at (100, 200)
    };
    // With a 16 by 32 picture, left is 100 minus the hot spot's x and bottom is 200 minus (32
    // minus its y); for example, (15, 15) gives 85 and 183.
    const Case cases[] = {
        {CursorState::Normal, 96, 169},     // hot spot (4, 1)
        {CursorState::Active, 93, 169},     // (7, 1)
        {CursorState::Forbidden, 85, 183},  // (15, 15)
        {CursorState::Text, 96, 169},
    };
    for (const Case& c : cases) {
        cursor.SetState(c.state);
        // Drawing the custom cursor hides the system one, taking the counter from 2 to -1.
        system.cursorCount = 2;
        gpu->ClearRecord();
        cursor.DrawCustom(100, 200);
        EXPECT_EQ(system.cursorCount, -1);
        ASSERT_EQ(gpu->Draws().size(), 1u);
        const auto& vertices = gpu->Draws()[0].vertices;
        // The quad's bounding box gives its origin and size whatever the vertex order.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const gpu::Vertex& v : vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        // The recorded positions are the logical ones; the projection maps them later.
        EXPECT_EQ(minX, float(c.left)) << int(c.state);
        EXPECT_EQ(maxX - minX, 16.0f);
        EXPECT_EQ(minY, float(c.bottom)) << int(c.state);
        EXPECT_EQ(maxY - minY, 32.0f);
    }
}

TEST_F(CursorFixture, MissingPicturesAreReportedAndCoverNothing) {
    // No pictures were written, so construction reports the missing file.
    Cursor cursor;
    EXPECT_TRUE(reports.Contains("cursor_normal.png"));
    reports.Clear();
    gpu->ClearRecord();
    cursor.DrawCustom(10, 10);
    for (const auto& draw : gpu->Draws())  // an empty picture covers nothing
        for (const gpu::Vertex& v : draw.vertices) EXPECT_EQ(v.x, draw.vertices[0].x);
    // The system cursor stays hidden even though nothing visible is drawn.
    EXPECT_EQ(system.cursorCount, -1);
    reports.Clear();
}
