/*
 * Builds the sample game's gallery screen without a real window and plays its frames two ways. The
 * constructor counts error reports, makes a temporary storage folder, installs render hooks so the
 * device created is a recording one kept in `recording`, sets null audio and a fixed 800 by 600
 * screen, and registers controls and the script interface. It then enters the game folder, loads
 * resources, templates, particles and the start script, and builds the root container. After 90
 * frames it captures the rectangles of the last frame's draws, which FlatFrame replays. The
 * destructor tears this down and returns to the previous folder.
 */
#include "GalleryScreen.h"

#include "animation/AnimationRegistration.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/messages/MessageServer.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "gui/framework/input/WindowInput.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/GuiRegistration.h"
#include "gui/templates/TemplateLib.h"
#include "platform/audio/null/NullAudio.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Set by the device hook when the device is made; null until then, so Frame and the capture test
// it first.
gpu::RecordingGpuDevice* recording = nullptr;
platform::NullAudio nullAudio;
// Counts error reports from the sink; a nonzero Reports() means building or playing reported
// errors.
int reports = 0;

// A fixed 800 by 600 screen that is not wide; the constructor's mouse Y flip uses 599 from this
// height.
class WindowedScreen : public ScreenGeometry {
public:
    bool IsWideScreen() override { return false; }
    Rect GetScreenRect() override { return Rect(0, 0, 800, 600); }
};
WindowedScreen windowedScreen;

// The start file's loading calls are done here, before it runs; screens it asks for are not
// loaded (the gallery is the screen measured).
const char* const kStubs = R"(
function LoadResource(path) end
function LoadText(path) end
function LoadTemplate(path) end
function LoadParticles(path) end
function LoadEffects(path) end
function LoadControlTree(path) end
Sound = {SetMusicVolume = function() end, SetSoundVolume = function() end, FadeInTrack = function() end}
)";

// Passes a posted message's function name and argument on to CallLuaFunction.
void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

// The fonts and textures of the game's resource file (its other sections are the start file's).
void LoadGameResources() {
    // Walks the root's child sections in order; each name matches at most one loader, and sections
    // of any other name are skipped.
    ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead("Resources.xml"));
    for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
         section = section->GetNextElement()) {
        const std::string name = section->GetName();
        if (name == "Fonts") resourceManager.LoadFonts(section);
        if (name == "Textures") resourceManager.LoadTextures(section);
        if (name == "Sounds") resourceManager.LoadSounds(section);
    }
}

// One 60 Hz step for both frame kinds, so a flat rectangle's phase wraps after about 60 frames.
constexpr float kFrameTime = 1.0f / 60.0f;

}  // namespace

GalleryScreen::GalleryScreen(const std::string& gameFolder) {
    // Reports are only counted and line output is dropped, so building prints nothing of its own.
    SetErrorSink([](const std::string&) { ++reports; });
    SetLineSink([](const std::string&) {});
    // mkdtemp fills in the X's in place; if it fails, the save folder falls back to /tmp itself.
    char folder[] = "/tmp/bench_gui_XXXXXX";
    _folder = mkdtemp(folder) ? folder : "/tmp";
    saveFolder = _folder + "/";
    std::ofstream(_folder + "/Storage.xml")
        << "<Storage><Globals/><Player name=\"Bench\"/><ActivePlayer name=\"Bench\"/></Storage>";
    // Load reads the file just written, whose one player is also the active one.
    PermanentStorage::SetStorageFilePath(_folder + "/Storage.xml");
    PermanentStorage::SetDefaultFilePath(_folder + "/StorageDefault.xml");
    PermanentStorage::Load();
    SetCurrentLocaleProvider([] { return std::string("English"); });

    // The hooks are set before CreateDevice, so the device made is the recording one, the desktop
    // reads as 800 by 600, and the particle vertex buffer's creation is the device-created hook.
    RenderDeviceHooks hooks;
    hooks.createDevice = [](void*, const gpu::PresentParameters& parameters, std::string*) {
        auto created = std::make_unique<gpu::RecordingGpuDevice>();
        created->Reset(parameters);
        recording = created.get();
        return std::unique_ptr<gpu::GpuDevice>(std::move(created));
    };
    hooks.desktopSize = [](int* w, int* h) {
        *w = 800;
        *h = 600;
        return true;
    };
    hooks.deviceCreated = &CreateParticleVertexBuffer;
    RenderDevice::SetHooks(hooks);
    Render::device.CreateDevice(nullptr, false);
    // The null audio is set before Init, so the sound system starts without a real output device.
    Sound::soundSystem.SetAudio(&nullAudio);
    Sound::soundSystem.Init();
    WindowInput::SetScreenGeometry(&windowedScreen);

    // Controls and the script interface are registered before any template, script or screen file
    // is read.
    RegisterGuiControls();
    RegisterAnimationControls();
    CreateLuaState();
    RegisterLuaApi();
    MessageServer::SetLuaFunctionCaller(&CallScript);

    // getcwd with a null buffer allocates the name, freed here after copying; the destructor goes
    // back to it. If the game folder cannot be entered, the constructor returns with nothing
    // loaded and no rectangles captured.
    char* previous = getcwd(nullptr, 0);
    _previousFolder = previous ? previous : ".";
    std::free(previous);
    if (chdir(gameFolder.c_str()) != 0) return;
    LoadGameResources();
    resourceManager.LoadResourceFile("local/English/Resources.xml");
    resourceManager.LoadTexts("texts/Texts.xml");
    LoadTemplate("templates/Gallery.xml");
    effectLibrary.LoadParticles("particles/particles.xml");
    for (const char* file : {"particles/particles.xml", "particles/effects_inline.xml", "particles/effects_scenes.xml",
             "particles/effects_periphery.xml"})
        effectLibrary.LoadEffects(file);
    // The stubs run first so the start file's load calls do nothing; afterwards the
    // LoadControlTree stub is removed again.
    RunLuaString(kStubs);
    RunLuaFile("start.lua");
    RunLuaString("LoadControlTree = nil");
    ObjectSmartPointer<XmlDocumentRead> gallery(new XmlDocumentRead("screens/gallery/Gallery.xml"));
    BuildRootControlContainer(gallery->GetRoot());

    // The mouse starts at the screen's centre; window input counts Y the other way, so 300 becomes
    // 599 - 300 = 299.
    windowInput.OnMouseMove(_mouseX, 599 - _mouseY);
    for (int i = 0; i < 90; ++i) Frame();  // the buttons swing in
    // Runs after the frames, so the record holds the last frame's draws.
    CaptureRectangles();
}

GalleryScreen::~GalleryScreen() {
    // Posted messages are delivered after the root is released, before resources, effects, sound
    // and the device are freed.
    rootControlContainer = nullptr;
    MessageServer::DeliverPostedMessages();
    WindowInput::SetScreenGeometry(nullptr);
    resourceManager.Destroy();
    effectLibrary.Clear();
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
    Render::device.Release();
    RenderDevice::SetHooks(RenderDeviceHooks());
    // Returns to the folder the constructor started in.
    if (chdir(_previousFolder.c_str()) != 0) return;
}

void GalleryScreen::Frame() {
    // The update comes before the clear, so only the draw's calls stay in the record.
    UpdateScreenFrame(kFrameTime);
    // The recording device keeps what it drew; a frame's draws are all the floor needs.
    if (recording != nullptr) recording->ClearRecord();
    DrawScreenFrame();
}

int GalleryScreen::Reports() const { return reports; }

// Each non-empty draw becomes one rectangle spanning its vertices' extremes, with the draw's
// texture, phase 0 and no hover; vertices (10,20), (50,20), (50,60), (10,60) give Rect(10, 20, 40,
// 40).
void GalleryScreen::CaptureRectangles() {
    if (recording == nullptr) return;
    for (const gpu::RecordingGpuDevice::DrawCall& draw : recording->Draws()) {
        if (draw.vertices.empty()) continue;
        float left = draw.vertices[0].x, right = left, bottom = draw.vertices[0].y, top = bottom;
        for (const gpu::Vertex& v : draw.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.y);
            top = std::max(top, v.y);
        }
        _rects.push_back(
            {Rect(int(left), int(bottom), int(right - left), int(top - bottom)), draw.state.texture, 0.0f, false});
    }
}

// What a frame cannot do with less: each rectangle tested against the mouse and stepped, then
// all of them drawn with their textures in one scene.
void GalleryScreen::FlatFrame() {
    bool handled = false;
    // Walks from the last-drawn rectangle back, so the last one under the mouse takes the hover
    // and every earlier one finds it handled.
    for (auto i = _rects.rbegin(); i != _rects.rend(); ++i) {
        i->hovered = !handled && i->rect.Contains(_mouseX, _mouseY);
        if (i->hovered) handled = true;
        i->phase += kFrameTime;
        if (i->phase > 1.0f) i->phase -= 1.0f;
    }
    // Clears the record each frame, as Frame does, so the record holds only this frame's draws.
    if (recording != nullptr) recording->ClearRecord();
    RenderDevice& device = Render::device;
    device.BeginScene();
    device.Begin2D();
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Alpha);
    // Drawn in capture order with the whole texture, 0 to 1 on both axes; hover and phase do not
    // change what is drawn.
    for (const DrawnRect& drawn : _rects) {
        device.BindDeviceTexture(drawn.texture, gpu::TextureArg::Texture);
        device.DrawTexturedRect(drawn.rect, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    device.End2D();
    device.EndScene();
}
