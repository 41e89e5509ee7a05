// What any SDL window with audio costs on this machine, the base that bench/memory takes
// from the game's figure: a window of the game's size with a streaming texture presented,
// and the mixer's output open, as the game opens them. Prints its peak resident memory, and
// what is resident at the end in anonymous memory and in mapped files.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 731, 544, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 731, 544) : nullptr;
    if (!t) return 1;
    const bool audio = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
    std::vector<uint32_t> frame(731 * 544, 0x336699);
    for (Uint64 end = SDL_GetTicks64() + 2000; SDL_GetTicks64() < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_UpdateTexture(t, nullptr, frame.data(), 731 * 4);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        SDL_Delay(16);
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        for (const char* key : {"VmHWM:", "RssAnon:", "RssFile:"})
            if (line.rfind(key, 0) == 0) std::printf("%s\n", line.c_str());
    if (audio) Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
