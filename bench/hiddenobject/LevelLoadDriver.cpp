/*
 * Drives the game from its splash through the title screen into the sample dive level, timing how
 * long the level takes to start as a player sees it, then times a plain libpng decode and GL
 * upload of the same level's pictures. Update moves through the stages in order (Splash, Title,
 * Loading), and `_frames` counts frames within a stage and is reset when the dive is asked for.
 * The start marks taken in Title are read once the field plays, the reference runs after that, and
 * one "level-wait" line is printed before the application is stopped.
 */
#include "LevelLoadDriver.h"

#include "LevelPictures.h"
#include "common/GameChild.h"

#include "app/Application.h"
#include "core/messages/MessageServer.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/locations/Locations.h"
#include "progression/startup/SplashesControl.h"

#include <GL/gl.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// Title frames before the dive is asked for: the title's shaders made, its first pictures shown.
constexpr int kTitleFrames = 30;

// A picture as a texture upload takes it: 8-bit RGBA whatever the file holds. False on failure.
bool DecodePngRgba(const std::string& path, std::vector<uint8_t>& pixels, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a read error, so the read structures and the file are released
    // before failing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // These transforms expand palettes and low-bit grey, cut 16-bit samples to 8, turn grey into
    // RGB and add an opaque alpha where there is none, so every row is 4 bytes a pixel;
    // png_read_update_info must come after them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    // Rows point into one contiguous buffer, top row first, so `pixels` can go straight to
    // glTexImage2D.
    pixels.resize(size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = pixels.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

ISpyFieldControl* PlayingField() {
    // Null unless the field exists, is still alive and is in STATE_PLAYING.
    if (!IsReceiver("GameField")) return nullptr;
    auto* field = dynamic_cast<ISpyFieldControl*>(MessageServer::GetReceiver("GameField").GetIfAlive());
    return field != nullptr && field->GetState() == ISpyFieldControl::STATE_PLAYING ? field : nullptr;
}

}  // namespace

void LevelLoadDriver::Update(float dt) {
    Application* app = Core::appInstance;
    switch (_stage) {
        case Stage::Splash:
            if (app->IsSplash()) {
                if (SplashesControl::HasShownAnItem()) app->EndSplash();
                return;
            }
            if (dt > 0.0f) _stage = Stage::Title;  // past the flush before the main loop's first frame
            return;
        case Stage::Title:
            // Thirty calls in Title before the dive is asked for; `_frames` starts at 0 here.
            if (++_frames < kTitleFrames) return;
            // The level's file name is taken before the dive starts; it is empty when there is no
            // Locations instance.
            _levelFile = Locations::GetInstance() ? Locations::GetInstance()->GetLevelFilename() : "";
            // Wall clock, process processor time and presented frames are marked just before the
            // Lua call, so the wait includes everything the call sets off.
            _start = benchsupport::ClockSeconds(CLOCK_MONOTONIC);
            _startCpu = benchsupport::ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
            _presented = benchsupport::PresentedFrames();
            RunLuaString("PlayCurrentLevel('screens/menu/Menu.xml')");
            _stage = Stage::Loading;
            _frames = 0;
            return;
        case Stage::Loading:
            break;
    }
    if (PlayingField() == nullptr) {
        // After 60 * 120 = 7200 frames without a playing field (two minutes at 60 frames a
        // second), the run gives up.
        if (++_frames > 60 * 120) {
            std::fprintf(stderr, "bench_ispy: the dive level did not start\n");
            app->StopRunning();
        }
        return;
    }
    // The round's first frame is drawn next.
    const double ours = benchsupport::ClockSeconds(CLOCK_MONOTONIC) - _start;
    const double oursCpu = benchsupport::ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - _startCpu;
    const unsigned long long presented = benchsupport::PresentedFrames() - _presented;
    // The reference runs after our figures are taken, so its time is not part of ours.
    const double reference = DecodeAndUpload();
    std::printf("level-wait %.6f %.6f %.6f %llu\n", ours, reference, oursCpu, presented);
    std::fflush(stdout);
    app->StopRunning();
}

double LevelLoadDriver::DecodeAndUpload() const {
    const LevelPictures level(_levelFile);
    std::vector<uint8_t> pixels;
    // Texture names are made for every picture up front; a picture that fails to decode leaves its
    // name unused, and every name is deleted at the end.
    std::vector<GLuint> textures(level.paths.size());
    const double start = benchsupport::ClockSeconds(CLOCK_MONOTONIC);
    glGenTextures(GLsizei(textures.size()), textures.data());
    // Alignment 4 and row length 0 describe the decoded buffer's tightly packed 4-byte pixels,
    // whatever unpack state was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    size_t i = 0;
    for (const auto& picture : level.paths) {
        int width = 0, height = 0;
        if (!DecodePngRgba(picture.second, pixels, width, height)) {
            std::fprintf(stderr, "bench_ispy: cannot decode %s\n", picture.second.c_str());
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, textures[i++]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // The driver has taken every picture in.
    glFinish();
    // The clock stops after glFinish, so the uploads are counted and the deletion is not.
    const double seconds = benchsupport::ClockSeconds(CLOCK_MONOTONIC) - start;
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    return seconds;
}
