/*
 * fill_rate: what filling the screen with flat-coloured triangles costs, and
 * how much more the same area costs cut into narrow columns, on this
 * machine's renderer (llvmpipe under Xvfb: rasterised on the CPU). Each frame
 * clears the 1280x720 window and fills SCREENS screens of opaque triangles,
 * laid as COLUMN-pixel-wide columns from a ragged top edge down to the
 * bottom (COLUMN 1280: one quad a layer), then shows it.
 *
 *   cc -O2 bench/fill_rate.c $(sdl2-config --cflags --libs) -o /tmp/fill_rate
 *   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 /tmp/fill_rate 10 3 600
 *
 * prints the milliseconds a frame; arguments COLUMN SCREENS FRAMES.
 */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: fill_rate COLUMN SCREENS FRAMES\n");
        return 2;
    }
    const float column = (float)atof(argv[1]), screens = (float)atof(argv[2]);
    const int frames = atoi(argv[3]);
    if (column < 1.0f || screens < 0.0f || frames < 1) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Window* window = SDL_CreateWindow("fill", 0, 0, 1280, 720, 0);
    SDL_Renderer* renderer = window != NULL ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (renderer == NULL) return 1;
    const int quads = (int)((screens + 1.0f) * (1280.0f / column + 1.0f));
    SDL_Vertex* v = malloc(sizeof(SDL_Vertex) * 4 * (size_t)quads);
    int* ix = malloc(sizeof(int) * 6 * (size_t)quads);
    int nv = 0, ni = 0;
    for (int layer = 0; (float)layer < screens; ++layer) {
        const float share = screens - (float)layer < 1.0f ? screens - (float)layer : 1.0f;
        const float top = 720.0f * (1.0f - share);
        const SDL_Color c = {(Uint8)(40 * layer), 120, 200, 255};
        for (float x = 0.0f; x < 1280.0f; x += column) {
            const float x1 = x + column;
            // A ragged top edge (within 36 pixels), as a skyline has.
            const float t0 = column < 1280.0f ? top + (float)((int)x % 37) : top;
            const float t1 = column < 1280.0f ? top + (float)((int)x1 % 37) : top;
            const int b = nv;
            v[nv++] = (SDL_Vertex){{x, t0}, c, {0, 0}};
            v[nv++] = (SDL_Vertex){{x, 720.0f}, c, {0, 0}};
            v[nv++] = (SDL_Vertex){{x1, t1}, c, {0, 0}};
            v[nv++] = (SDL_Vertex){{x1, 720.0f}, c, {0, 0}};
            const int q[6] = {b, b + 1, b + 3, b, b + 3, b + 2};
            for (int k = 0; k < 6; ++k) ix[ni++] = q[k];
        }
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(renderer, 10, 10, 10, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        if (ni > 0) SDL_RenderGeometry(renderer, NULL, v, nv, ix, ni);
        SDL_RenderPresent(renderer);
    }
    const double s = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
    printf("column=%g screens=%g triangles=%d ms_per_frame=%.3f\n", column, screens, ni / 3, s * 1000.0 / frames);
    free(v);
    free(ix);
    SDL_Quit();
    return 0;
}
