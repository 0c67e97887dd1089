// What a window costs before the game draws anything: a 864 x 486 window presenting 60
// pictures a second for a while, in one of the ways the game can show a frame, and the
// share of one core the process used.
//   window_floor MODE [SECONDS]
//   MODE: renderer-empty  the accelerated renderer, cleared and presented
//         renderer-stream a picture uploaded to a streaming texture, copied and presented
//         surface         a picture copied onto the window's own pixels and updated
//         surface-texture the same through the texture SDL stands in for them by default
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 864, kHeight = 486;

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "renderer-empty";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, mode == "surface" ? "0" : "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, 0);
    if (!window) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Renderer* r = nullptr;
    SDL_Texture* tex = nullptr;
    std::vector<uint32_t> picture(static_cast<size_t>(kWidth) * kHeight, 0xFF336699u);
    const bool surface = mode.rfind("surface", 0) == 0;
    if (!surface) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r) {
            std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
            return 2;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        std::printf("renderer %s\n", info.name);
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth,
                                kHeight);
    }
    using clock = std::chrono::steady_clock;
    const auto step = std::chrono::microseconds(16667);
    auto next = clock::now();
    const auto end = next + std::chrono::duration<double>(seconds);
    const double c0 = cpu_seconds();
    const auto t0 = clock::now();
    long frames = 0;
    while (clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // the picture changes every frame, as a game's does
        picture[static_cast<size_t>(frames % kHeight) * kWidth] ^= 0x00FFFFFFu;
        if (surface) {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            SDL_LockSurface(s);
            for (int y = 0; y < kHeight; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                            picture.data() + static_cast<size_t>(y) * kWidth, kWidth * 4);
            SDL_UnlockSurface(s);
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            if (mode == "renderer-stream") {
                SDL_UpdateTexture(tex, nullptr, picture.data(), kWidth * 4);
                SDL_RenderCopy(r, tex, nullptr, nullptr);
            }
            SDL_RenderPresent(r);
        }
        ++frames;
        next += step;
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(clock::now() - t0).count();
    std::printf("%s: %.3f of a core, %ld frames in %.1f s\n", mode.c_str(),
                (cpu_seconds() - c0) / wall, frames, wall);
    if (tex) SDL_DestroyTexture(tex);
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
