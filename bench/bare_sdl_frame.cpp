// The floor for the game's start-up: a bare SDL2 program that does the least a first frame
// needs (open a font, load a picture, present one 1080 x 1920 offscreen frame) and exits.
// `vorella --headless --frames 1` is measured against it.
//
//   bare_sdl_frame FONT_FILE PICTURE_FILE
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_sdl_frame FONT_FILE PICTURE_FILE\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "bare_sdl_frame: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 40);
    SDL_Surface* picture = IMG_Load(argv[2]);
    if (renderer && font && picture) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_Surface* label = TTF_RenderUTF8_Blended(font, "Vorella", SDL_Color{255, 255, 255, 255});
        SDL_Texture* text = label ? SDL_CreateTextureFromSurface(renderer, label) : nullptr;
        SDL_SetRenderDrawColor(renderer, 20, 15, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        if (text) {
            const SDL_Rect where{40, 40, label->w, label->h};
            SDL_RenderCopy(renderer, text, nullptr, &where);
        }
        SDL_RenderPresent(renderer);
        // The moment the start-up pair (startup_pair) times.
        std::printf("bare_sdl_frame: presented\n");
        std::fflush(stdout);
        rc = texture ? 0 : 1;
        if (text) SDL_DestroyTexture(text);
        if (label) SDL_FreeSurface(label);
        if (texture) SDL_DestroyTexture(texture);
    } else {
        std::fprintf(stderr, "bare_sdl_frame: %s\n", SDL_GetError());
    }
    if (picture) SDL_FreeSurface(picture);
    if (font) TTF_CloseFont(font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc;
}
