/*
 * Turns a "layer" element into plain data for the mesh control: blend mode, picture, flags and
 * offset, and for a distorting layer its grid size, interval time and one knot per grid vertex.
 * Faults are reported and replaced with usable values, so the control can still build a grid of
 * the size read.
 */
#include "animation/mesh/MeshLayer.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "engine/textures/TextureMesh.h"

namespace {

const EnumName<BlendMode> BLEND_MODES[] = {
    {"ALPHA", BlendMode::Alpha}, {"MUL", BlendMode::Multiply}, {"ADD", BlendMode::Add}};

// Example: columns="0" reports "columns > 0" and gives 1; a value above MAX_CELLS reports the
// bound check and gives MAX_CELLS.
int ReadCells(const ElementReader& distortion, const char* name, const char* check, const char* boundCheck) {
    const int cells = distortion.GetInt(name);
    // Each node is a knot of the file and a vertex of every frame: 100000 x 100000 asked for
    // 160 GB. A larger grid is cut to the bound, and its surplus knots are then reported.
    if (cells > TextureMesh::MAX_CELLS) {
        distortion.ReportFault(name, boundCheck);
        return TextureMesh::MAX_CELLS;
    }
    if (cells >= 1) return cells;
    distortion.ReportFault(name, check);
    return 1;
}

MeshKnot ReadKnot(const ElementReader& knot) {
    MeshKnot k;
    const float maxX = knot.GetFloat("maxX");
    const float maxY = knot.GetFloat("maxY");
    k.max = FPoint(maxX, maxY);
    // A missing min defaults to the origin, so the vertex heads towards its rest point.
    k.min = FPoint(knot.GetFloatOrDef("minX", 0.0f), knot.GetFloatOrDef("minY", 0.0f));
    return k;
}

}  // namespace

MeshLayerData MeshLayerData::Read(const ElementReader& reader) {
    MeshLayerData data;
    if (const ElementReader blend = reader.FindChild("blend"))
        data.blendMode = blend.GetEnumOrDef("blendMode", BLEND_MODES, BlendMode::Alpha);
    data.textureId = reader.GetChild("texture").GetString("textureId");
    data.isStatic = reader.GetBoolOrDef("static", false);
    data.synchronized = reader.GetBoolOrDef("synchronized", false);
    if (const ElementReader position = reader.FindChild("position")) data.position = position.GetPoint();
    // A static layer needs no grid, so its distortion is not read.
    if (data.isStatic) return data;

    const ElementReader distortion = reader.GetChild("distortion");
    if (!distortion) {
        data.isStatic = true;
        return data;
    }
    data.columns = ReadCells(distortion, "columns", "columns > 0", "columns <= 64");
    data.rows = ReadCells(distortion, "rows", "rows > 0", "rows <= 64");
    data.time = distortion.GetFloat("time");
    // A zero interval would divide 0 by 0 and move every vertex to an undefined place.
    if (!(data.time > 0.0f)) distortion.ReportFault("time", "time > 0");

    const std::vector<ElementReader> knots = distortion.GetChildren("knot");
    // For 2 x 1 cells the grid has 3 x 2 = 6 vertices, hence 6 knots.
    const size_t expected = size_t(data.columns + 1) * size_t(data.rows + 1);
    if (knots.size() != expected) {
        ReportContext where([&distortion] { return distortion.DescribeLocation("the \"knot\" children"); });
        REPORT_ERROR("The distortion has " + std::to_string(knots.size()) + " knots where its " +
                     std::to_string(data.columns) + " x " + std::to_string(data.rows) + " cells need " +
                     std::to_string(expected));
    }
    // The list always has exactly the grid's size, so the knot index of any grid vertex stays
    // within it; knots past the file's count keep their default values.
    data.knots.assign(expected, MeshKnot());
    for (size_t k = 0; k < expected && k < knots.size(); ++k) data.knots[k] = ReadKnot(knots[k]);
    return data;
}
