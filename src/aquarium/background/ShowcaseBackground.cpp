/*
 * Builds a tank background for a showcase page, lit by a player variable rather than by the tank
 * scene, and splits its drawing between a back piece and a front piece. Each piece draws one layer
 * of a background it shares through a shared pointer. A back piece leaves its background in a
 * file-scope weak pointer, and the front piece built next picks it up. Of a pair, only the back
 * piece advances the background, so it moves once per frame.
 */
#include "aquarium/background/ShowcaseBackground.h"

#include "aquarium/comfort/TankVariableName.h"
#include "core/xml/ElementReader.h"

// The background is handed this object as its sunlight source. It keeps only a reference, and
// `_sunlight` is declared first, so the variable exists before any sprite asks for the light.
ShowcaseBackground::ShowcaseBackground(const ElementReader& reader)
    : _sunlight(
          new IntVariable(TankVariableName::Bind(reader.GetString("sunlight"), TankVariableName::CurrentTank()), 0)),
      _background(*this) {
    // With no "template" attribute, the background loads the current tank's own template.
    if (reader.Has("template"))
        _background.LoadTemplate(reader.GetString("template"));
    else
        _background.Load();
}

// Any value of 0 or below, negatives included, counts as off.
bool ShowcaseBackground::IsSunlightOn() const { return _sunlight->GetValue() > 0; }

namespace {
// The back layer built last, waiting for its front layer; pieces are built one after the other
// in the showcase's file order.
std::weak_ptr<ShowcaseBackground> waitingBack;
}  // namespace

// Pairing example: back then front gives one shared background that only the back piece advances.
// A front piece alone builds and advances its own. With back, back, front, the front piece pairs
// with the second back piece.
BackgroundLayerPiece::BackgroundLayerPiece(const ElementReader& reader, int layer) : _layer(layer), _advances(true) {
    if (layer == 1) {
        _background = waitingBack.lock();
        // Cleared so that a second front piece cannot join the same back piece.
        waitingBack.reset();
        _advances = _background == nullptr;
    }
    if (_background == nullptr) _background = std::make_shared<ShowcaseBackground>(reader);
    // The back piece is held weakly: if it is gone before a front piece is built, `lock` gives
    // null and that front piece reads its own.
    if (layer == 0) waitingBack = _background;
}

void BackgroundLayerPiece::Update(float dt) {
    if (_advances) _background->Get().Update(dt);
}

void BackgroundLayerPiece::Draw() { _background->Get().Draw(_layer); }

void BackgroundLayerPiece::Register() {
    TankPieces::Register("backLayer", {TankUpdateStep::Background, TankDrawStep::BackBackground,
                                          [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                              return std::make_unique<BackgroundLayerPiece>(reader, 0);
                                          }});
    TankPieces::Register("frontLayer", {TankUpdateStep::Background, TankDrawStep::FrontBackground,
                                           [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                               return std::make_unique<BackgroundLayerPiece>(reader, 1);
                                           }});
}
