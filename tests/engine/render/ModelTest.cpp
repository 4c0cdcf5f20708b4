/*
 * Checks model loading end to end against the recording drawing device: a text export is written
 * into the temporary folder, LoadModel turns it into a vertex list, and Uploaded reads back what
 * reached the model's device buffer. A first load from text leaves a binary cache with the same
 * stem and a .bin ending, and later loads of either path read that cache instead of the text. The
 * tests cover loading by path or by XML element, input the reader reports or skips, coordinates
 * that are not numbers, and caches whose bytes cannot be trusted.
 */
#include "support/RenderDeviceFixture.h"

#include "core/xml/model/XmlElement.h"
#include "engine/render/LoadedVertexBuffer.h"

namespace {

// Models upload through the program's one render device, here on the recording drawing device.
class ModelTest : public ProgramDeviceTest {
protected:
    // The vertices the model's device buffer holds.
    std::vector<gpu::Vertex> Uploaded(const LoadedVertexBuffer& model) {
        // When the device has no buffer for the handle, an empty list comes back, so the callers'
        // size assertions fail instead of a null pointer being read.
        const std::vector<gpu::Vertex>* buffer = gpu->Buffer(model._deviceBuffer);
        return buffer ? *buffer : std::vector<gpu::Vertex>();
    }
};

// A square of two faces with texture coordinates, wrapped in the blocks the reader skips.
const char* kSquare =
    "*3DSMAX_ASCIIEXPORT\t200\r\n"
    "*SCENE {\n"
    "\t*SCENE_FILENAME \"square.max\"\n"
    "}\n"
    "*GEOMOBJECT {\n"
    "\t*NODE_NAME \"Square\"\n"
    "\t*NODE_TM {\n"
    "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n"
    "\t}\n"
    "\t*MESH {\n"
    "\t\t*MESH_NUMVERTEX 4\n"
    "\t\t*MESH_VERTEX_LIST {\n"
    "\t\t\t*MESH_VERTEX    0\t-10.0000\t-10.0000\t0.0000\n"
    "\t\t\t*MESH_VERTEX    1\t10.0000\t-10.0000\t0.0000\n"
    "\t\t\t*MESH_VERTEX    2\t-10.0000\t10.0000\t0.0000\n"
    "\t\t\t*MESH_VERTEX    3\t10.0000\t10.0000\t5.5000\n"
    "\t\t}\n"
    "\t\t*MESH_FACE_LIST {\n"
    "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n"
    "\t\t\t*MESH_FACE 1: A: 1\t B:\t3 C: 2 AB: 1 BC: 1 CA: 0\n"
    "\t\t}\n"
    "\t\t*MESH_CVERTLIST {\n"
    "\t\t\t*MESH_VERTCOL 0\t1.0000\t0.0000\t0.0000\n"
    "\t\t\t*MESH_FACE 0: A: 3 B: 3 C: 3\n"
    "\t\t}\n"
    "\t\t*MESH_TVERTLIST {\n"
    "\t\t\t*MESH_TVERT 0\t0.0000\t0.0000\t0.0000\n"
    "\t\t\t*MESH_TVERT 1\t1.0000\t0.0000\t0.0000\n"
    "\t\t\t*MESH_TVERT 2\t0.0000\t1.0000\t0.0000\n"
    "\t\t\t*MESH_TVERT 3\t1.0000\t1.0000\t0.0000\n"
    "\t\t}\n"
    "\t\t*MESH_TFACELIST {\n"
    "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"
    "\t\t\t*MESH_TFACE 1\t1\t3\t2\n"
    "\t\t\t*MESH_TFACE 7\t3\t3\t3\n"
    "\t\t}\n"
    "\t\t*MESH_NORMALS {\n"
    "\t\t\t*MESH_FACENORMAL 0\t0.0000\t0.0000\t1.0000\n"
    "\t\t}\n"
    "\t}\n"
    "}\n";

// Corners come face by face in A, B, C order: face 0 gives vertices 0, 1, 2 and face 1 gives 1, 3,
// 2, each with the texture vertex its texture face names. So the fifth corner is vertex 3 at (10,
// 10, 5.5) with texture vertex 3 at (1, 1). The colour list is not applied, so every corner stays
// white, and the texture face numbered 7, which matches no face, adds nothing.
void ExpectSquare(const std::vector<gpu::Vertex>& v) {
    ASSERT_EQ(v.size(), 6u);
    const float expected[6][5] = {{-10, -10, 0, 0, 0}, {10, -10, 0, 1, 0}, {-10, 10, 0, 0, 1}, {10, -10, 0, 1, 0},
        {10, 10, 5.5f, 1, 1}, {-10, 10, 0, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].z, expected[i][2]) << i;
        EXPECT_EQ(v[i].u, expected[i][3]) << i;
        EXPECT_EQ(v[i].v, expected[i][4]) << i;
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu) << i;
    }
}

// The cache is written beside the text as square.bin, and this clean load must raise no report.
TEST_F(ModelTest, TheTextFormatBuildsOneVertexPerFaceCornerAndLeavesACache) {
    const std::string path = dir.Write("models/square.ase", kSquare);
    CapturedReports reports;
    ObjectSmartPointer<LoadedVertexBuffer> model = LoadModel(path);
    EXPECT_EQ(reports.Count(), 0u);
    ExpectSquare(Uploaded(*model.operator->()));
    EXPECT_FALSE(dir.Read("models/square.bin").empty());

    // The second load reads the cache and never the text, which has changed meanwhile.
    dir.Write("models/square.ase", "*GEOMOBJECT {\n}\n");
    ObjectSmartPointer<LoadedVertexBuffer> again = LoadModel(path);
    ExpectSquare(Uploaded(*again.operator->()));
    // So does a path naming the cache itself.
    ExpectSquare(Uploaded(*LoadModel(dir.File("models/square.bin")).operator->()));

    // Dropping the recorded events first leaves only this model's draw: one triangle list of all
    // six corners.
    gpu->ClearRecord();
    again->Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    EXPECT_EQ(gpu->Draws()[0].type, gpu::PrimitiveType::TriangleList);
    EXPECT_EQ(gpu->Draws()[0].vertices.size(), 6u);
}

// The element's path attribute names the file, and an upper-case ASE ending is read like the
// lower-case one.
TEST_F(ModelTest, ModelsAreNamedFromTheirElement) {
    dir.Write("box.ASE", kSquare);
    ObjectSmartPointer<XmlElement> element(new XmlElement("model"));
    element->SetAttribute("path", dir.File("box.ASE"));
    ExpectSquare(Uploaded(*LoadModel(*element.operator->()).operator->()));
}

// A file without the .ase ending is still parsed as text. The unexpected ending raises a report
// with the condition false, yet both faces are read. A missing file leaves device buffer 0, and
// drawing that model must not fail.
TEST_F(ModelTest, DoubtfulInputIsReportedOrSkipped) {
    CapturedReports reports;
    dir.Write("odd.txt", kSquare);
    ObjectSmartPointer<LoadedVertexBuffer> odd = LoadModel(dir.File("odd.txt"));
    EXPECT_TRUE(Reported(reports, "false")) << "an unexpected ending";
    EXPECT_EQ(odd->_faces.size(), 2u) << "and the load goes on";

    ObjectSmartPointer<LoadedVertexBuffer> missing = LoadModel(dir.File("missing.ase"));
    EXPECT_EQ(missing->_deviceBuffer, 0u);
    missing->Draw();

    // Indices beyond what was read: the corner falls to the origin, nothing is read outside, and
    // the model is reported, from its text and from its cache alike.
    const std::string stray = "*GEOMOBJECT {\n*MESH {\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 1 2 3\n}\n"
                              "*MESH_TVERTLIST {\n*MESH_TVERT 0 0.5 0.5 0\n}\n"
                              "*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 5 C: -1\n}\n"
                              "*MESH_TFACELIST {\n*MESH_TFACE 0 0 0 7\n}\n}\n}\n";
    // Corner B names vertex 5 and corner C names -1 where only vertex 0 exists, and the third
    // texture index 7 exceeds the one texture vertex. So corner 1 sits at x 0 and corner 2 at y 0
    // with u 0, while corner 0 keeps x 1. The first pass writes the text, which leaves stray.bin;
    // the second pass loads that cache directly, and its report names the cache path.
    for (const char* name : {"stray.ase", "stray.bin"}) {
        SCOPED_TRACE(name);
        reports.Clear();
        ObjectSmartPointer<LoadedVertexBuffer> strayModel =
            LoadModel(std::string(name) == "stray.ase" ? dir.Write(name, stray) : dir.File(name));
        std::vector<gpu::Vertex> v = Uploaded(*strayModel.operator->());
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].x, 1);
        EXPECT_EQ(v[1].x, 0);
        EXPECT_EQ(v[2].y, 0);
        EXPECT_EQ(v[2].u, 0);
        EXPECT_TRUE(reports.Contains(
            "Model " + dir.File(name) + ": 2 face corners name no vertex of its 1 and 1 no texture vertex of its 1"))
            << (reports.Count() ? reports.Texts()[0] : "no report");
    }
}

// Vertex x nan, vertex z inf and texture u -inf are the three coordinates the report counts; each
// becomes 0, while y 2 and v 0.5 pass through. The second pass names the text again, and the
// report still comes, now from the cache the first pass left.
TEST_F(ModelTest, ACoordinateThatIsNoNumberBecomesZero) {
    CapturedReports reports;
    const std::string text = "*GEOMOBJECT {\n*MESH {\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 nan 2 inf\n}\n"
                             "*MESH_TVERTLIST {\n*MESH_TVERT 0 -inf 0.5 0\n}\n"
                             "*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 0 C: 0\n}\n"
                             "*MESH_TFACELIST {\n*MESH_TFACE 0 0 0 0\n}\n}\n}\n";
    // From the text, and again from the cache the text left.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        reports.Clear();
        ObjectSmartPointer<LoadedVertexBuffer> model =
            LoadModel(pass == 0 ? dir.Write("nan.ase", text) : dir.File("nan.ase"));
        std::vector<gpu::Vertex> v = Uploaded(*model.operator->());
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].x, 0);
        EXPECT_EQ(v[0].y, 2);
        EXPECT_EQ(v[0].z, 0);
        EXPECT_EQ(v[0].u, 0);
        EXPECT_FLOAT_EQ(v[0].v, 0.5f);
        EXPECT_TRUE(reports.Contains("3 coordinates are not numbers")) << reports.Count();
    }
}

// Each byte string is written as a cache with no text beside it. The load reports damage and makes
// no device buffer.
TEST_F(ModelTest, ADamagedCacheIsReportedInsteadOfTrusted) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a huge count", std::string("\xFF\xFF\xFF\x7F", 4)},
        {"a negative count", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"cut short", std::string("\x01\x00\x00\x00\x00\x00", 6)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        ObjectSmartPointer<LoadedVertexBuffer> model = LoadModel(dir.Write("broken.bin", c.bytes));
        EXPECT_TRUE(reports.Contains("is damaged")) << c.what;
        EXPECT_EQ(model->_deviceBuffer, 0u) << c.what;

        // Beside its text the damaged cache counts as absent: the text is read and the cache
        // written again.
        dir.Write("square.bin", c.bytes);
        reports.Clear();
        ExpectSquare(Uploaded(*LoadModel(dir.Write("square.ase", kSquare)).operator->()));
        EXPECT_TRUE(reports.Contains("is damaged")) << c.what;
        reports.Clear();
        // The cache written again loads with no report at all, so the damaged bytes were replaced.
        ExpectSquare(Uploaded(*LoadModel(dir.File("square.bin")).operator->()));
        EXPECT_EQ(reports.Count(), 0u) << c.what;
    }
}

}  // namespace
