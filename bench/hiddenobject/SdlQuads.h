#pragma once
// The flat floor of a hidden-object frame: textured quads (a picture, a centre, a size, a turn)
// drawn through SDL_Renderer's OpenGL backend on a hidden window of their own, every frame
// cleared, drawn in order, flushed and shown. Pictures are PNG files of the run folder, decoded
// once. The benchmark calls SDL directly: it is no game code.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

class SdlQuads {
public:
    struct Quad {
        std::string picture;  // path in the run folder
        float x, y;           // centre on the game's screen (origin at the bottom left)
        float width, height;
        float angle;  // degrees, counter-clockwise as the game turns
        // A picture in memory instead of a file (a font's glyphs: 4 bytes a pixel), named by
        // `picture` all the same, and the part of it drawn (the whole when sourceWidth is 0).
        std::shared_ptr<const std::vector<uint8_t>> pixels = nullptr;
        int pixelsWidth = 0, pixelsHeight = 0;
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
        // Added onto what is below instead of blended (glowing particles); a picture drawn both
        // ways is loaded once for each.
        bool additive = false;
    };

    // Makes the window and renderer; the OpenGL context that was current is current again after
    // this and after every Frame.
    SdlQuads();
    ~SdlQuads();
    SdlQuads(const SdlQuads&) = delete;
    SdlQuads& operator=(const SdlQuads&) = delete;

    // Empty when the window, the renderer or a picture could not be made.
    const std::string& Error() const { return _error; }
    void SetQuads(const std::vector<Quad>& quads);
    void Frame();

private:
    void RestoreContext();

    std::string _error;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    void* _gameWindow = nullptr;
    void* _gameContext = nullptr;
    std::map<std::string, SDL_Texture*> _textures;
    struct Drawn {
        SDL_Texture* texture;
        int sourceX, sourceY, sourceWidth, sourceHeight;
        float x, y, width, height;
        double angle;
    };
    std::vector<Drawn> _drawn;
};
