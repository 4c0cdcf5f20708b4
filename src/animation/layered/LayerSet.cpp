/*
 * Builds a set's layers and their objects from the parsed element, picking each object's kind by
 * its element name, then updates and draws the layers in file order. ReadObject is where object
 * kinds are chosen, and Read drops whatever it returns null for.
 */
#include "animation/layered/LayerSet.h"

#include "animation/layered/LoEffect.h"
#include "animation/layered/LoTexture.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

namespace {

std::unique_ptr<LayerObject> ReadObject(const ElementReader& reader) {
    const std::string kind = reader.GetName();
    if (kind == "Texture") return std::make_unique<LoTexture>(reader.GetString("name"), reader.GetString("texture"));
    if (kind == "Effect") return std::make_unique<LoEffect>(reader.GetString("name"), reader.GetString("effect"));
    // The context gives the location for the report the failed assertion below raises; the null
    // returned after it is skipped by Read.
    ReportContext where([&reader] { return reader.DescribeLocation("an object is a \"Texture\" or an \"Effect\""); });
    ASSERT(false);
    return nullptr;
}

}  // namespace

LayerSet::~LayerSet() { WithdrawFromLua(); }

void LayerSet::Read(const ElementReader& reader) {
    _name = reader.GetString("name");
    for (const ElementReader& layerReader : reader.GetChildren("Layer")) {
        auto layer = std::make_unique<AnimLayer>(layerReader.GetString("name"));
        for (const ElementReader& objectReader : layerReader.GetChildren()) {
            std::unique_ptr<LayerObject> object = ReadObject(objectReader);
            if (object) layer->_objects.push_back(std::move(object));
        }
        _layers.push_back(std::move(layer));
    }
}

void LayerSet::Draw() {
    for (const std::unique_ptr<AnimLayer>& layer : _layers) layer->Draw();
}

void LayerSet::Update(float dt) {
    for (const std::unique_ptr<AnimLayer>& layer : _layers) layer->Update(dt);
}

AnimLayer* LayerSet::getLayer(const std::string& name) {
    // With two layers of the same name, the first in file order is returned.
    for (const std::unique_ptr<AnimLayer>& layer : _layers)
        if (layer->_name == name) return layer.get();
    return nullptr;
}
