#pragma once
#include "animation/layered/AnimLayer.h"

#include <memory>
#include <string>
#include <vector>

class ElementReader;

// The scene of a layered animation: its layers in file order, read from the "LayerSet" element
// of "mults.xml" and published to the game's script state under the set's name, where the
// script reaches a layer as Name.Layer.layer and an object as Name.Layer.Object.
class LayerSet {
public:
    LayerSet() = default;
    // Takes the set's table back from the script state, if it is still the one published under
    // the name, so a script cannot reach the freed objects through it.
    ~LayerSet();
    LayerSet(const LayerSet&) = delete;
    LayerSet& operator=(const LayerSet&) = delete;

    // The set's name and each "Layer" child in order with its objects ("Texture", "Effect";
    // an element of another name is reported and skipped). Other children are not read.
    void Read(const ElementReader& reader);
    // A global table named after the set: for each layer a table under the layer's name that
    // holds the layer under "layer" and each object under the object's name. Does nothing
    // without a script state.
    void ExportToLua();

    void Draw();
    // Every object of every layer, in order.
    void Update(float dt);
    // The layer of that name, or null.
    AnimLayer* getLayer(const std::string& name);

    std::string _name;
    std::vector<std::unique_ptr<AnimLayer>> _layers;

private:
    void WithdrawFromLua();
    // The published table's reference in the script state's registry; -2 (Lua's "no
    // reference") until it is published.
    int _luaTable = -2;
};
