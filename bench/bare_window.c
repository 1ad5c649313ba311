/*
 * bare_window: the least an SDL window of 1280x720 costs on this machine, to
 * read the game's own figures against: it opens the window and its renderer
 * the way the game does, then clears the screen and copies one 256x256
 * texture for 300 frames. Its peak memory is what the window system, SDL and
 * the GL driver cost before the game has drawn anything.
 *
 *   cc -O2 bench/bare_window.c $(sdl2-config --cflags --libs) -o /tmp/bare_window
 *   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f %M /tmp/bare_window
 *
 * (peak resident memory in KiB; SDL_RENDER_DRIVER=software with
 * SDL_FRAMEBUFFER_ACCELERATION=0 for the software renderer as the game uses it.)
 */
#include <SDL.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == NULL) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == NULL) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == NULL) return 1;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < 300; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 100, 150, 200, 255);
        SDL_RenderClear(renderer);
        SDL_Rect to = {i, 100, 400, 400};
        SDL_RenderCopy(renderer, texture, NULL, &to);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
