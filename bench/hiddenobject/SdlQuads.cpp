/*
 * Draws the reference frame: SetQuads turns each quad into an SDL texture, cached by picture name,
 * plus an entry in a draw list, and Frame clears, replays that list, flushes and presents. SDL's
 * renderer makes its own GL context current, so the constructor, SetQuads, Frame and the
 * destructor each end by making the game's window and context current again. Quads must be set
 * before Frame draws anything; without a renderer every call does nothing.
 */
#include "SdlQuads.h"

#include "common/BenchSupport.h"
#include "common/SdlGlRenderer.h"

#include <SDL.h>

SdlQuads::SdlQuads() {
    // The game's window and context are captured before SDL makes its own, so RestoreContext can
    // return to them.
    _gameWindow = SDL_GL_GetCurrentWindow();
    _gameContext = SDL_GL_GetCurrentContext();
    benchsupport::AskForSdlGlRenderer();
    _window = SDL_CreateWindow("bench_ispy reference", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // A failed window also leaves no renderer, so this one message covers both.
    if (!_renderer) _error = std::string("SDL renderer (opengl): ") + SDL_GetError();
    RestoreContext();
}

SdlQuads::~SdlQuads() {
    for (const auto& texture : _textures)
        if (texture.second) SDL_DestroyTexture(texture.second);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    RestoreContext();
}

void SdlQuads::RestoreContext() {
    if (_gameWindow && _gameContext)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_gameWindow), static_cast<SDL_GLContext>(_gameContext));
}

void SdlQuads::SetQuads(const std::vector<Quad>& quads) {
    if (!_renderer) return;
    // A static buffer, shared across calls and instances, that each decoded file is written into.
    static std::vector<uint8_t> buffer(size_t(2048) * 2048 * 4);
    _drawn.clear();
    for (const Quad& quad : quads) {
        // The "additive " prefix gives a picture drawn both ways two textures; a first use of a
        // name inserts a null entry.
        SDL_Texture*& texture = _textures[quad.additive ? "additive " + quad.picture : quad.picture];
        // Pictures held in memory are taken as 4-byte pixels with a pitch of width * 4 and are
        // always blended.
        if (!texture && quad.pixels) {
            texture = SDL_CreateTexture(
                _renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, quad.pixelsWidth, quad.pixelsHeight);
            if (!texture) {
                _error = std::string("SDL texture: ") + SDL_GetError();
                // The failed entry stays null, so a later quad with that name tries again; this
                // quad is not drawn.
                continue;
            }
            SDL_UpdateTexture(texture, nullptr, quad.pixels->data(), quad.pixelsWidth * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        if (!texture) {
            int width = 0, height = 0, channels = 0;
            if (!benchsupport::DecodePngPlain(quad.picture, buffer, width, height, channels)) {
                _error = "cannot decode " + quad.picture;
                continue;
            }
            // A 4-channel file becomes ABGR8888, anything else RGB24, and the pitch is width *
            // channels.
            texture = SDL_CreateTexture(_renderer, channels == 4 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24,
                SDL_TEXTUREACCESS_STATIC, width, height);
            if (!texture) {
                _error = std::string("SDL texture: ") + SDL_GetError();
                continue;
            }
            SDL_UpdateTexture(texture, nullptr, buffer.data(), width * channels);
            SDL_SetTextureBlendMode(texture, quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        // SDL's y runs down and its angle turns clockwise as seen.
        _drawn.push_back({texture, quad.sourceX, quad.sourceY, quad.sourceWidth, quad.sourceHeight,
            quad.x - quad.width / 2, 600.0f - quad.y - quad.height / 2, quad.width, quad.height, -double(quad.angle)});
    }
    RestoreContext();
}

void SdlQuads::Frame() {
    if (!_renderer) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    for (const Drawn& drawn : _drawn) {
        const SDL_FRect destination{drawn.x, drawn.y, drawn.width, drawn.height};
        const SDL_Rect source{drawn.sourceX, drawn.sourceY, drawn.sourceWidth, drawn.sourceHeight};
        // A source width of 0 draws the whole texture.
        SDL_RenderCopyExF(_renderer, drawn.texture, drawn.sourceWidth > 0 ? &source : nullptr, &destination,
            drawn.angle, nullptr, SDL_FLIP_NONE);
    }
    // The flush comes before the present, so the queued drawing is done within the frame that is
    // timed.
    SDL_RenderFlush(_renderer);
    SDL_RenderPresent(_renderer);
    RestoreContext();
}
