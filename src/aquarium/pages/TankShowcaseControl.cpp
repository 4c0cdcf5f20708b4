/*
 * Builds a tank's pieces from the control's child elements through the registry in TankPiece.h and
 * keeps them owned in element order. Two lists of raw pointers into those entries give the order
 * of play: one sorted by update step, one by draw step. Build runs once from the constructor.
 * Update and Draw then walk the sorted lists, and Draw first shifts the matrix to the control's
 * screen position.
 */
#include "aquarium/pages/TankShowcaseControl.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>

TankShowcaseControl::TankShowcaseControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    Build(ElementReader(xe));
}

TankShowcaseControl::~TankShowcaseControl() = default;

void TankShowcaseControl::Build(const ElementReader& reader) {
    for (const ElementReader& child : reader.GetChildren()) {
        const std::string name = child.GetName();
        if (name == "position") continue;
        const TankPieceKind* kind = TankPieces::Find(name);
        if (kind == nullptr) {
            ReportContext where([&child] { return child.DescribeLocation("no tank piece has this name"); });
            REPORT_ERROR("Unknown tank piece " + name);
            continue;
        }
        _pieces.push_back({name, kind->update, kind->draw, kind->make(child)});
    }
    // Pointers are taken only after every entry has been pushed, so _pieces no longer reallocates
    // under them.
    std::vector<const Entry*> entries;
    for (const Entry& entry : _pieces) entries.push_back(&entry);
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->update < b->update; });
    for (const Entry* entry : entries) _updateOrder.push_back(entry->piece.get());
    // The draw sort starts from the update-sorted list and is stable, so pieces that share a draw
    // step draw in their update order, and pieces that share both steps keep element order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->draw < b->draw; });
    for (const Entry* entry : entries) _drawOrder.push_back(entry->piece.get());
}

void TankShowcaseControl::Update(float dt) {
    for (TankPiece* piece : _updateOrder) piece->Update(dt);
}

void TankShowcaseControl::Draw() {
    MatrixScope matrix(Render::device);
    const Point at = GetScreenPos();
    Render::device.Translate(float(at.x), float(at.y), 0);
    for (TankPiece* piece : _drawOrder) piece->Draw();
}

TankPiece* TankShowcaseControl::FindPiece(const std::string& elementName) const {
    for (const Entry& entry : _pieces)
        if (entry.name == elementName) return entry.piece.get();
    return nullptr;
}
