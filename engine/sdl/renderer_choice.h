#pragma once
// Which SDL renderer draws the window: the one asked for, else what the host runs well.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

// "opengl" where the host has a graphics device, else "software".
std::string hostRenderer();
// The renderer named ("opengl", "software", or another of SDL's drivers); whatever SDL can start
// when that one cannot, software last.
SDL_Renderer* createRenderer(SDL_Window* window, const std::string& name);
// Whether `renderer` is SDL's software renderer, which draws into a surface's own pixels.
bool drawsInSoftware(SDL_Renderer* renderer);

}  // namespace eng
