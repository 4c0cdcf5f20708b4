// assetgen: draws, renders and synthesises every picture, font, sound and film of the sample game.
//   assetgen <game folder> <branding folder> <data folder>
// The game folder receives the files at the paths the data's resource files name; the branding
// folder is the one the splash screen looks for beside the game folder; the data folder holds the
// hand-written lists the hidden-object levels are made from.
#include "CupArt.h"
#include "CharacterArt.h"
#include "FontBaker.h"
#include "ChooseScreenArt.h"
#include "FrontScreenArt.h"
#include "GuiPictures.h"
#include "GuiSounds.h"
#include "HelpPictures.h"
#include "HiddenObjectScenes.h"
#include "HiddenObjectPiecesArt.h"
#include "HiddenObjectPlayArt.h"
#include "HiddenObjectHintArt.h"
#include "HiddenObjectPanelArt.h"
#include "MotionPictures.h"
#include "MotionSounds.h"
#include "MovieSounds.h"
#include "InputPictures.h"
#include "MeshPictures.h"
#include "MoviePictures.h"
#include "SpeechSounds.h"
#include "TankArt.h"
#include "PanelPictures.h"
#include "ParticlePictures.h"
#include "PeripheryPictures.h"
#include "PeripherySounds.h"
#include "Pictures.h"
#include "ScreensaverPictures.h"
#include "ScrollAssets.h"
#include "ShopItemArt.h"
#include "Sounds.h"
#include "TextPictures.h"
#include "Video.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

class Output {
public:
    explicit Output(fs::path root) : _root(std::move(root)) {}
    // Creates the sub-folders of a relative path and returns the full path.
    std::string operator()(const std::string& relative) const {
        const fs::path full = _root / relative;
        fs::create_directories(full.parent_path());
        return full.string();
    }

private:
    fs::path _root;
};

// Font names are the ones the data and the engine ask for ("boom" prints the pause overlay);
// every face comes from DejaVu whatever the name says.
void MakeFonts(const Output& out) {
    const FontSpec fonts[] = {
        {"arial", "DejaVuSans.ttf", 16, 0, {255, 255, 255}, {0, 0, 0}},
        {"arial_small", "DejaVuSans.ttf", 12, 0, {255, 255, 255}, {0, 0, 0}},
        {"title", "DejaVuSerif-Bold.ttf", 28, 1, {255, 255, 255}, {10, 25, 60}},
        {"boom", "DejaVuSans-Bold.ttf", 40, 2, {255, 215, 70}, {10, 25, 60}},
    };
    const auto codes = FontCodePoints();
    for (const FontSpec& spec : fonts) {
        WriteBakedFont(spec, codes, out("fonts/" + spec.name));
    }
    // The links of rich text: a light blue face at rest, a golden one with an outline under the
    // mouse; both with the Russian alphabet beside the Latin one.
    const FontSpec linkFonts[] = {
        {"link", "DejaVuSans.ttf", 17, 0, {150, 210, 255}, {0, 0, 0}},
        {"link_active", "DejaVuSans-Bold.ttf", 17, 1, {255, 215, 90}, {40, 30, 10}},
    };
    std::vector<uint32_t> linkCodes = codes;
    for (uint32_t code : CyrillicCodePoints()) linkCodes.push_back(code);
    for (const FontSpec& spec : linkFonts) {
        WriteBakedFont(spec, linkCodes, out("fonts/" + spec.name));
    }
}

void MakePictures(const Output& out) {
    WritePng(out("textures/cursor_normal.png"), DrawCursor(CursorKind::Normal));
    WritePng(out("textures/cursor_active.png"), DrawCursor(CursorKind::Active));
    WritePng(out("textures/cursor_pressed.png"), DrawCursor(CursorKind::Pressed));
    WritePng(out("textures/cursor_forbidden.png"), DrawCursor(CursorKind::Forbidden));
    WritePng(out("textures/icon.png"), DrawIcon());

    WriteJpeg(out("textures/menu_back.jpg"), DrawUnderwaterScene(800, 600, 1, true), 88, false);
    WritePng(out("textures/tank_back.png"), DrawUnderwaterScene(800, 600, 2, false));

    WritePng(out("textures/fish_orange.png"), DrawFish(128, 64, {{1.0, 0.5, 0.1}, {1.0, 0.95, 0.9}}));
    WritePng(out("textures/fish_blue.png"), DrawFish(96, 48, {{0.2, 0.45, 1.0}, {1.0, 0.9, 0.2}}));
    WriteTgaRle(out("textures/fish_yellow.tga"), DrawFish(128, 64, {{1.0, 0.85, 0.1}, {0.15, 0.15, 0.2}}));
    for (int frame = 0; frame < 4; ++frame)  // numbered from 1: swim/fish_1.png .. fish_4.png
        WritePng(out("textures/swim/fish_" + std::to_string(frame + 1) + ".png"),
            DrawFishSwimFrame(128, 64, {{1.0, 0.5, 0.1}, {1.0, 0.95, 0.9}}, frame, 4));
    WritePng(out("textures/plant_tall.png"), DrawPlant(64, 256, 4, 3));
    WritePng(out("textures/plant_bush.png"), DrawPlant(128, 128, 9, 4));

    WritePng(out("textures/bubbles/small.png"), DrawBubble(16));
    WritePng(out("textures/bubbles/medium.png"), DrawBubble(24));
    WritePng(out("textures/bubbles/large.png"), DrawBubble(32));
    WritePng(out("textures/bubble_pop.png"), DrawBubblePopStrip(32, 8));

    // Only the JPEG pair of the shell exists: the game's loader falls back to it for "shell.png".
    const Picture shell = DrawShell(64);
    WriteJpeg(out("textures/shell_pa.jpg"), shell, 92, false);
    WriteJpeg(out("textures/shell_pb.jpg"), AlphaAsGrey(shell), 92, true);

    WritePng(out("textures/button_normal.png"), DrawButton(200, 48, ButtonState::Normal));
    WritePng(out("textures/button_over.png"), DrawButton(200, 48, ButtonState::Over));
    WritePng(out("textures/button_pressed.png"), DrawButton(200, 48, ButtonState::Pressed));
    WritePng(out("textures/progress_start.png"), DrawProgressPiece(BarPiece::Start, 24));
    WritePng(out("textures/progress_body.png"), DrawProgressPiece(BarPiece::Body, 24));
    WritePng(out("textures/progress_end.png"), DrawProgressPiece(BarPiece::End, 24));

    // Particle pictures: the particle files name them below textures/Particles/, one of them
    // through a sub-folder, and one per language.
    WritePng(out("textures/Particles/dot.png"), DrawParticleDot(32));
    WritePng(out("textures/Particles/spark.png"), DrawParticleSpark(32));
    WritePng(out("textures/Particles/fish/bubble.png"), DrawBubble(32));
    WritePng(out("textures/Particles/sheet.png"), DrawParticleSheet(64, 4, 2));
    WritePng(out("local/English/particles/glow.png"), DrawParticleGlow(64, false));
    WritePng(out("local/German/particles/glow.png"), DrawParticleGlow(64, true));

    // Mesh sprites and the layers of the mesh animated control.
    WritePng(out("textures/mesh/plant.png"), DrawPlant(48, 100, 5, 7));
    WritePng(out("textures/mesh/sail.png"), DrawSail(64, 64));
    WritePng(out("textures/mesh/rays.png"), DrawLightRays(128, 128));
    WritePng(out("textures/mesh/tentacle.png"), DrawTentacle(64));
    WritePng(out("textures/mesh/crumbs.png"), DrawCrumbs(32));
    WritePng(out("textures/mesh/shadow.png"), DrawSoftShadow(128, 32));
    WritePng(out("textures/mesh/water.png"), DrawMeshWater(256, 128));
    WritePng(out("textures/mesh/light.png"), DrawMeshLight(128));
    WritePng(out("textures/mesh/shade.png"), DrawMeshShade(256, 128));

    // The layered animation's backdrop: its window is 300 x 250 ("mults.xml").
    WritePng(out("textures/layered/lagoon.png"), DrawUnderwaterScene(300, 250, 5, true));

    // The picture controls and image buttons of the gallery.
    const FaceState faces[] = {FaceState::Normal, FaceState::Active, FaceState::Pressed, FaceState::Disabled};
    const char* faceNames[] = {"normal", "active", "pressed", "disabled"};
    for (int i = 0; i < 4; ++i) {
        WritePng(out(std::string("textures/gui/button_") + faceNames[i] + ".png"), DrawButtonFace(180, 44, faces[i]));
        if (i == 3) continue;  // the sinking button and the small one have no disabled face
        // A button for a short word, two side by side in a row of the options panel.
        WritePng(
            out(std::string("textures/gui/small_button_") + faceNames[i] + ".png"), DrawButtonFace(90, 30, faces[i]));
        WritePng(out(std::string("textures/gui/sink_") + faceNames[i] + ".png"), DrawSinkFace(72, faces[i]));
        WritePng(out(std::string("textures/gui/sink_light_") + faceNames[i] + ".png"), DrawSinkLight(72, faces[i]));
    }
    WritePng(out("textures/gui/button_frame.png"), DrawButtonFrame(188, 52));
    // Around the small button of the choice made (the options' language).
    WritePng(out("textures/gui/small_button_frame.png"), DrawButtonFrame(98, 38));
    WritePng(out("textures/gui/sink_bezel.png"), DrawSinkBezel(72));
    WritePng(out("textures/gui/porthole.png"), DrawPorthole(160));
    WritePng(out("textures/gui/star.png"), DrawStar(48));
    WritePng(out("textures/gui/ray.png"), DrawLightRay(30, 56));
    WritePng(out("textures/gui/column.png"), DrawColumn(40, 96));
    WritePng(out("textures/gui/backdrop.png"), DrawBackdrop(64, 48));
    WritePng(out("textures/gui/pearl.png"), DrawPearl(40));
    WritePng(out("textures/gui/note.png"), DrawNoteCard(220, 80, "A pearl!"));
    // Rims around the animation pages' scenes: the layered animation's window, the mesh
    // control's water and the looping film.
    WritePng(out("textures/gui/stage_frame.png"), DrawStageFrame(300, 250, 10));
    WritePng(out("textures/gui/mesh_frame.png"), DrawStageFrame(256, 128, 10));
    WritePng(out("textures/gui/video_frame.png"), DrawStageFrame(128, 96, 10));

    // The check box, the slider and the button widgets.
    for (int checked = 0; checked < 2; ++checked)
        for (int active = 0; active < 2; ++active)
            WritePng(out(std::string("textures/gui/checkbox_") + (checked ? "checked" : "unchecked") +
                         (active ? "_active" : "_normal") + ".png"),
                DrawCheckBox(32, checked != 0, active != 0));
    for (int active = 0; active < 2; ++active) {
        const std::string state = active ? "active" : "normal";
        WritePng(out("textures/gui/slider_back_" + state + ".png"), DrawSliderBar(220, 16, false, active != 0));
        WritePng(out("textures/gui/slider_front_" + state + ".png"), DrawSliderBar(220, 16, true, active != 0));
        WritePng(out("textures/gui/slider_knob_" + state + ".png"), DrawSliderKnob(20, 28, active != 0));
        WritePng(out("textures/gui/round_knob_" + state + ".png"), DrawRoundKnob(18, active != 0));
    }
    WritePng(out("textures/gui/tr_line_center.png"), DrawThumbBody(8, 10));
    WritePng(out("textures/gui/tr_line_side.png"), DrawThumbCap(3, 10));
    const char* arrowStates[] = {"normal", "active", "pressed", "disabled"};
    for (int state = 0; state < 4; ++state)
        WritePng(out(std::string("textures/gui/arrow_") + arrowStates[state] + ".png"), DrawArrowButton(32, state));
    for (int selected = 0; selected < 3; ++selected)
        for (int lit = 0; lit < 3; ++lit)
            WritePng(out("textures/gui/tabs_" + std::to_string(selected) + std::to_string(lit) + ".png"),
                DrawTabBands(90, 30, selected, lit));

    // The scroll panels, the list box and the tabs: arrows for each direction, rows, folder tabs
    // (three colours), cards that scroll sideways, and the flat page colour the scroll page's
    // covers share with its background.
    const ArrowDirection directions[] = {
        ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right};
    const char* directionNames[] = {"up", "down", "left", "right"};
    for (int direction = 0; direction < 4; ++direction)
        for (int state = 0; state < 4; ++state)
            WritePng(
                out(std::string("textures/gui/scroll_") + directionNames[direction] + "_" + faceNames[state] + ".png"),
                DrawScrollArrow(28, directions[direction], state));
    WritePng(out("textures/gui/list_item.png"), DrawListItem(200, 26, false));
    WritePng(out("textures/gui/list_item_active.png"), DrawListItem(200, 26, true));
    WritePng(out("textures/gui/list_frame.png"), DrawStageFrame(216, 156, 6));
    WritePng(out("textures/gui/cards_frame.png"), DrawStageFrame(244, 64, 6));
    WritePng(out("textures/gui/scroll_page.png"), DrawFlat(16, 16, kScrollPageColor));
    WritePng(out("textures/gui/scroll_cover.png"), DrawFlat(240, 140, kScrollPageColor));
    const double tabStripes[3][3] = {{1.0, 0.5, 0.35}, {0.3, 0.85, 0.65}, {1.0, 0.8, 0.3}};
    const char* tabStates[] = {"front", "rear", "active"};
    for (int tab = 0; tab < 3; ++tab)
        for (int state = 0; state < 3; ++state)
            WritePng(out("textures/gui/tab_" + std::to_string(tab + 1) + "_" + tabStates[state] + ".png"),
                DrawTabEar(180, 30, tabStripes[tab], state));
    WritePng(out("textures/gui/tab_body.png"), DrawTabBody(760, 200));
    // The gallery's thirteen pages: smaller ears in two rows, the three stripes in turn.
    for (int tab = 0; tab < 3; ++tab)
        for (int state = 0; state < 3; ++state)
            WritePng(out("textures/gui/gallery_tab_" + std::to_string(tab + 1) + "_" + tabStates[state] + ".png"),
                DrawTabEar(112, 26, tabStripes[tab], state));
    const FishColors cardFish[6] = {{{1.0, 0.5, 0.1}, {1.0, 0.95, 0.9}}, {{0.2, 0.45, 1.0}, {1.0, 0.9, 0.2}},
        {{1.0, 0.85, 0.1}, {0.15, 0.15, 0.2}}, {{0.9, 0.3, 0.6}, {1.0, 0.9, 1.0}}, {{0.3, 0.8, 0.4}, {0.1, 0.3, 0.15}},
        {{0.6, 0.4, 0.9}, {1.0, 0.8, 0.3}}};
    for (int card = 0; card < 6; ++card)
        WritePng(out("textures/gui/scroll_card_" + std::to_string(card + 1) + ".png"),
            DrawScrollCard(72, 56, cardFish[card]));

    // The inline picture of the text page.
    WritePng(out("textures/gui/coin_icon.png"), DrawCoinIcon(18));

    // The periphery controls: the pointing arrow, the reminder's note, and the letter bubbles of
    // the game logo (its back and front, and the two initials).
    WritePng(out("textures/gui/arrow.png"), DrawPointingArrow(48, 32));
    WritePng(out("textures/gui/reminder_note.png"), DrawNoteCard(220, 80, "Time is up!"));
    WritePng(out("textures/logo/bubble_back.png"), DrawLogoBubbleBack(64));
    WritePng(out("textures/logo/bubble_front.png"), DrawLogoBubbleFront(64));
    WritePng(out("textures/logo/letter_c.png"), DrawLogoLetter(32, 40, "C"));
    WritePng(out("textures/logo/letter_d.png"), DrawLogoLetter(32, 40, "D"));

    // The gallery's motion page.
    WritePng(out("textures/gui/motion/panel.png"), DrawSlidingPanel(240, 150, "A panel that slides"));
    WritePng(out("textures/gui/motion/plaque_in.png"), DrawPlaque(240, 32, 0.05, 0.35, 0.25));
    WritePng(out("textures/gui/motion/plaque_out.png"), DrawPlaque(240, 32, 0.05, 0.2, 0.3));
    WritePng(out("textures/gui/motion/starfish.png"), DrawStarfish(64));
    WritePng(out("textures/gui/motion/scallop.png"), DrawScallop(72, 56));
    for (int frame = 0; frame < 3; ++frame)
        WritePng(out("textures/gui/motion/hatch_" + std::to_string(frame + 1) + ".png"), DrawHatchingFrame(96, frame));

    // The help and hint panels: the tooltip's frame, the description panel with its line and
    // stars, the expanding hint's body and its arrows (one picture pointing right: the arrows
    // turn it by the direction their names hold).
    WritePng(out("textures/gui/tooltip_frame.png"), DrawTooltipFrame(32, 10));
    WritePng(out("textures/gui/description_panel.png"), DrawDescriptionPanel(96, 192));
    // The line stays inside the narrowest card (190, its row centred right of a band of 32).
    WritePng(out("textures/gui/info_line.png"), DrawInfoLine(140, 6));
    WritePng(out("textures/gui/star_lit.png"), DrawRatingStar(20, true));
    WritePng(out("textures/gui/star_unlit.png"), DrawRatingStar(20, false));
    WritePng(out("textures/gui/hint_star_lit.png"), DrawRatingStar(16, true));
    WritePng(out("textures/gui/hint_star_unlit.png"), DrawRatingStar(16, false));
    WritePng(out("textures/gui/hint_top.png"), DrawHintTop(200, 48));
    WritePng(out("textures/gui/hint_bottom.png"), DrawHintBottom(200, 24));
    WritePng(out("textures/gui/hint_arrow_left.png"), DrawPointingArrow(40, 26));
    WritePng(out("textures/gui/hint_arrow_up.png"), DrawPointingArrow(40, 26));

    // The panels and dialogs: a mask with a round window and its invert, a picture frame with
    // open panes, the dialogs' card.
    WritePng(out("textures/gui/mask_circle.png"), DrawCircleMask(160, 64, false));
    WritePng(out("textures/gui/mask_circle_invert.png"), DrawCircleMask(160, 64, true));
    WritePng(out("textures/gui/window_frame.png"), DrawWindowFrame(200, 140, 16));
    WritePng(out("textures/gui/dialog_card.png"), DrawDialogCard(340, 190));
    // The players' messages: a question or a note without a title, wide enough for the German
    // ones and two answers.
    WritePng(out("textures/gui/message_card.png"), DrawDialogCard(440, 170, false));
    // The field a name is typed in, as tall as a line of the "link" font.
    WritePng(out("textures/gui/edit_field.png"), DrawSliderBar(240, 30, false, false));

    WritePng(out("local/English/title.png"), DrawTitle("An aquarium of your own"));
    WritePng(out("local/German/title.png"), DrawTitle("Dein eigenes Aquarium – viel Spaß!"));
}

// The sample cut-scene's pictures: a backdrop, its narrator and the mouth sheet that talks over
// the narrator (nine cells of 64 x 40, closed to open), and twelve numbered frames of a pulsing
// jellyfish (jelly00 .. jelly11).
void MakeMoviePictures(const Output& out) {
    WriteJpeg(out("textures/movies/reef.jpg"), DrawUnderwaterScene(800, 600, 7, true), 88, false);
    WritePng(out("textures/movies/narrator.png"), DrawMovieNarrator(200, 160));
    WritePng(out("textures/movies/mouth.png"), DrawMovieMouthSheet(64, 40, 3, 9));
    WritePng(out("textures/movies/rays.png"), DrawMovieLightRays(512, 256));
    for (int frame = 0; frame < 12; ++frame)
        WritePng(
            out("textures/movies/jelly/jelly" + std::string(frame < 10 ? "0" : "") + std::to_string(frame) + ".png"),
            DrawMovieJellyFrame(64, 80, frame, 12));
}

void MakeSounds(const Output& out) {
    WriteWav(out("sounds/click.wav"), SynthClick());
    WriteWav(out("sounds/bubble.wav"), SynthBubble());
    WriteWav(out("sounds/coin.wav"), SynthCoin());
    WriteWav(out("sounds/beep.wav"), SynthBeep());
    WriteWav(out("sounds/button_active.wav"), SynthButtonActive());
    WriteWav(out("sounds/button_pressed.wav"), SynthButtonPressed());
    WriteWav(out("sounds/beauty_take.wav"), SynthBeautyTake());
    WriteWav(out("sounds/button_up_moving.wav"), SynthButtonUpMoving());
    WriteWav(out("sounds/checkbox_change.wav"), SynthCheckBoxChange());
    WriteWav(out("sounds/slider_tick.wav"), SynthSliderTick());
    WriteWav(out("sounds/firework.wav"), SynthFirework());
    WriteWav(out("sounds/tab_change.wav"), SynthTabChange());
    // The samples the cut-scene's subtitles speak.
    WriteWav(out("sounds/movies/speech_welcome.wav"), SynthSpeech(2.4, 170, 1));
    WriteWav(out("sounds/movies/speech_jelly.wav"), SynthSpeech(1.8, 210, 2));
    WriteVorbis(out("sounds/splash.ogg"), SynthSplash());
    WriteVorbis(out("music/theme.ogg"), SynthThemeLoop());
    // The cut-scene narrator's voice tracks, streamed like music.
    WriteVorbis(out("sounds/voices/narrator1.ogg"), SynthNarratorVoice1());
    WriteVorbis(out("sounds/voices/narrator2.ogg"), SynthNarratorVoice2());
}

// A clip of 0.4 s, shorter than the looping video control's usual half-second overlap.
void MakeVideos(const Output& out) {
    constexpr int width = 128, height = 96, fps = 25, frames = 10;
    WriteTheora(out("video/ripple.ogg"), width, height, fps, frames,
        [](int frame) { return DrawRippleFrame(width, height, double(frame) / fps, double(frames) / fps); });
}

void MakeBranding(const Output& out) {
    WriteJpeg(out("loading.jpg"), DrawSplash(), 90, false);
    // The splash screen shows a film at its own size from the screen's bottom-left corner, so it
    // fills the 800 x 600 screen; Theora wants sides of whole 16-pixel blocks, and the 8 rows
    // above the screen's top edge hold only water.
    constexpr int width = 800, height = 608, fps = 25, frames = 3 * fps;
    WriteTheora(out("intro.ogg"), width, height, fps, frames,
        [](int frame) { return DrawIntroFrame(width, height, double(frame) / fps); });
    // The splash screen holds this picture when the player skips the film.
    WritePng(out("intro_lastframe.png"), DrawIntroFrame(width, height, double(frames - 1) / fps));
}

}  // namespace

int main(int argc, char** argv) {
    // The launcher's pictures are made apart: the launcher embeds its preview when it is compiled.
    if (argc == 3 && std::string(argv[1]) == "--screensaver") {
        try {
            const Output folder(argv[2]);
            WritePreviewInclude(folder("ScreensaverPreview.inc"), DrawScreensaverPreview());
            WritePng(folder("corvala-dovra-screensaver.png"), DrawIcon());
            // The game's icons for the desktop, one per size of the icon theme's folders.
            for (const int size : {32, 48, 64, 128})
                WritePng(folder("corvala-dovra-" + std::to_string(size) + ".png"), DrawIcon(size));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen <game folder> <branding folder> <data folder>\n"
                             "       assetgen --screensaver <folder>\n");
        return 2;
    }
    try {
        const Output game(argv[1]);
        MakeFonts(game);
        MakePictures(game);
        MakeMoviePictures(game);
        MakeSounds(game);
        MakeTankArt([&game](const std::string& path) { return game(path); });
        MakeFrontScreenArt([&game](const std::string& path) { return game(path); });
        MakeChooseScreenArt([&game](const std::string& path) { return game(path); });
        MakeCupArt([&game](const std::string& path) { return game(path); });
        MakeCharacterArt([&game](const std::string& path) { return game(path); });
        MakeShopItemArt([&game](const std::string& path) { return game(path); });
        MakeVideos(game);
        MakeHiddenObjectPiecesArt([&game](const std::string& path) { return game(path); });
        MakeHiddenObjectPlayArt([&game](const std::string& path) { return game(path); });
        MakeHiddenObjectHintArt([&game](const std::string& path) { return game(path); });
        MakeHiddenObjectPanelArt([&game](const std::string& path) { return game(path); });
        MakeHiddenObjectLevels([&game](const std::string& path) { return game(path); }, argv[3]);
        MakeBranding(Output(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
