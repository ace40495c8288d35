// quad_peer [SECONDS]: a window of 540 x 960 (or --size WxH) showing one textured quad
// over the whole of it, drawn 30 times a second with SDL2's accelerated renderer, until SECONDS
// have passed (default 60) or the window is closed. It says "peer: drawing" once the first frame
// is shown. What a minimal program pays to keep such a window moving: bench_window's yardstick.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    double seconds = 60.0;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 || width > 16384 ||
                height > 16384) {
                std::fprintf(stderr, "peer: --size needs WxH, each 1 to 16384\n");
                return 2;
            }
        } else {
            seconds = std::strtod(argv[i], nullptr);
            if (!(seconds > 0.0 && seconds <= 3600.0)) {
                std::fprintf(stderr, "peer: SECONDS must be above 0 and at most 3600\n");
                return 2;
            }
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "peer: %s\n", SDL_GetError());
        return 1;
    }
    // A 256 x 256 pattern, stretched over the window: every pixel is a textured, filtered sample.
    constexpr int kSide = 256;
    std::vector<Uint32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[static_cast<std::size_t>(y * kSide + x)] =
                0xff000000u | static_cast<Uint32>((x ^ y) & 0xff) << 16 | static_cast<Uint32>(x) << 8 | static_cast<Uint32>(y);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / 30;
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * static_cast<double>(frequency));
    Uint64 next = start;
    bool said = false;
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (!said) {
            std::printf("peer: drawing\n");
            std::fflush(stdout);
            said = true;
        }
        next += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end)
            break;
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else
            next = now;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
