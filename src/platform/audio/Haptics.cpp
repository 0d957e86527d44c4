/*
 * Sends rumble to the first game controller SDL can open and keeps that controller until it is
 * detached. Pulse checks the deadline of the last accepted pulse first, and looks for a controller
 * through Find only once that has passed.
 */
#include "platform/audio/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace bw::Haptics {

namespace {
SDL_GameController* controller = nullptr;
uint32_t busyUntil = 0;
int requests = 0;
bool reportedNone = false;
bool reportedRumble = false;

SDL_GameController* Find() {
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    // The detached controller's handle is released before another is sought, and the cleared flag
    // lets the next controller be logged once too.
    if (controller) SDL_GameControllerClose(controller);
    reportedRumble = false;
    controller = nullptr;
    static const bool ready =
        SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller;
}
}  // namespace

bool Pulse(float strength, uint32_t milliseconds) {
    ++requests;
    const uint32_t now = SDL_GetTicks();
    // The signed difference holds when the millisecond counter wraps: busyUntil 5 with now
    // 4294967291 gives 10, so the pulse still runs.
    if (busyUntil && static_cast<int32_t>(busyUntil - now) > 0) return true;
    SDL_GameController* pad = Find();
    if (!pad) {
        if (!reportedNone) Log::Debug("Haptics: no game controller; pulses are dropped");
        reportedNone = true;
        return false;
    }
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    if (SDL_GameControllerRumble(pad, level, level, milliseconds) != 0) return false;
    busyUntil = now + milliseconds;
    reportedNone = false;
    // Once per controller: a pulse repeats while a component asks, and frames allocate nothing.
    if (!reportedRumble) Log::Debug("Haptics: rumble on the game controller");
    reportedRumble = true;
    return true;
}

int Requests() {
    return requests;
}

}  // namespace bw::Haptics
