#include "animation/layered/LayeredAnimation.h"

#include "animation/layered/LayeredAnimationPlayer.h"
#include "core/math/Rect.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/read/XmlFileReports.h"
#include "engine/files/FileUtils.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ControllerManager.h"

LayeredAnimation::LayeredAnimation(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    // The window is fixed, and so is its place.
    SetInParentPos(Point(X, Y));
    _isLoaded = Load();
    if (!_isLoaded) return;
    _layerSet->ExportToLua();
    RunLuaFile(kScriptName);
    _player = new LayeredAnimationPlayer(_layerSet.get());
    Core::controllerManager.addController(_player);
    try {
        CallLuaFunction("AnimationInit");
    } catch (...) {
        // Inside a catch scope a failing script throws, and a constructor that throws runs no
        // destructor: the player must not outlive the set all the same.
        _player->Stop();
        throw;
    }
}

LayeredAnimation::~LayeredAnimation() {
    if (_player != nullptr) _player->Stop();
}

bool LayeredAnimation::Load() {
    // The reader would read a missing file as an empty text and report every rule it breaks:
    // one line says it better.
    if (!utils::FileExists(kFileName)) {
        XmlFileReports::CannotOpen(kFileName, "rb");
        return false;
    }
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(kFileName));
    const ElementReader root(document->GetRoot());
    if (!root) return false;  // the reader has said why
    const ElementReader set = root.GetChild("LayerSet");
    if (!set) return false;
    _layerSet->Read(set);
    return true;
}

void LayeredAnimation::Draw() {
    if (!_isLoaded) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    const Point position = GetScreenPos();
    device.Translate(float(position.x), float(position.y), 0);
    ClipScope clip(device, Rect(0, 0, WIDTH, HEIGHT), ClipEdges{true, true, true, true});
    _layerSet->Draw();
}
