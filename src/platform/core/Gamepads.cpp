/*
 * Turns SDL controller events into Input's keys and stick. Handle finds or takes a slot in g_pads
 * by SDL's instance id, and the setters compare the new value with what the slot holds, so a key
 * is fed on a change and not on a repeat. Input counts downs and ups, so a down sent from here is
 * owed one up; Release pays the outstanding ones when a pad leaves or the last Stop runs. Input
 * has one stick value, so g_stickOwner remembers which slot set it last.
 */
#include "platform/core/Gamepads.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <optional>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace bw::Gamepads {

namespace {

constexpr int kMaxPads = 8;
constexpr float kAxisScale = 1.0f / 32767.0f;

// The arrows a stick can press, in the order of Stick::arrows.
constexpr std::array<Key, 4> kArrows = {Key::Left, Key::Right, Key::Up, Key::Down};

struct Pad {
    bool used = false;
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;  // null for a pad known only by its events
    bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
    bool arrows[kArrows.size()] = {};  // pressed by the stick
    float x = 0.0f, y = 0.0f;
};

std::array<Pad, kMaxPads> g_pads;
int g_stickOwner = -1;  // the slot whose stick Input shows
int g_users = 0;        // Start calls not yet matched by Stop
bool g_started = false;

std::optional<Key> KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

int SlotOf(SDL_JoystickID id) {
    for (int i = 0; i < kMaxPads; ++i)
        if (g_pads[i].used && g_pads[i].id == id) return i;
    return -1;
}

// The pad's slot, taking a free one for a pad not seen before (events may come first).
int SlotFor(SDL_JoystickID id) {
    if (const int slot = SlotOf(id); slot >= 0) return slot;
    for (int i = 0; i < kMaxPads; ++i) {
        if (!g_pads[i].used) {
            g_pads[i] = Pad{};
            g_pads[i].used = true;
            g_pads[i].id = id;
            return i;
        }
    }
    return -1;
}

void SetButton(Pad& pad, Uint8 button, bool down) {
    // The range test comes first because button indexes the array. A repeated state stops here;
    // feeding it would raise Input's count for a key that is down once.
    if (button >= SDL_CONTROLLER_BUTTON_MAX || pad.buttons[button] == down) return;
    pad.buttons[button] = down;
    if (auto key = KeyOf(button)) Input::FeedKey(*key, down);
}

// Kept apart from the d-pad's buttons: with both pushed left, Left counts two downs and stays held
// until both let go.
void SetArrow(Pad& pad, size_t arrow, bool down) {
    if (pad.arrows[arrow] == down) return;
    pad.arrows[arrow] = down;
    Input::FeedKey(kArrows[arrow], down);
}

// Pushed past kArrowPress the stick presses the arrow it leans to; it lets go below
// kArrowRelease, so a stick resting near the threshold does not chatter.
void UpdateArrows(Pad& pad, float value, size_t negative, size_t positive) {
    const float tilt = std::fabs(value);
    const size_t lean = value < 0.0f ? negative : positive;
    const size_t other = value < 0.0f ? positive : negative;
    // The opposite arrow goes first, so a jump from -0.8 to 0.8 lets Left go before Right is
    // pressed. Between the thresholds nothing changes: 0.6 presses, 0.3 keeps the arrow, 0.2
    // releases it.
    SetArrow(pad, other, false);
    if (tilt >= kArrowPress)
        SetArrow(pad, lean, true);
    else if (tilt < kArrowRelease)
        SetArrow(pad, lean, false);
}

void SetAxis(int slot, Uint8 axis, Sint16 raw) {
    Pad& pad = g_pads[slot];
    // The raw range is -32768 to 32767, so the far negative end scales just past -1 and is
    // clamped. A raw 16384 gives slightly over 0.5, enough to press an arrow.
    const float value = std::fmax(-1.0f, raw * kAxisScale);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad.x = value;
        UpdateArrows(pad, value, 0, 1);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad.y = value;
        // SDL's y grows downward, so a negative value leans to Up.
        UpdateArrows(pad, value, 2, 3);
    } else {
        // Triggers and the right stick leave here, before they could take over the stick.
        return;
    }
    g_stickOwner = slot;
    Input::FeedStick({pad.x, pad.y});
}

// Everything the pad holds is let go, and its slot freed.
void Release(int slot) {
    // The setters read the pad's own state to find what to let go, so the slot is reset last.
    Pad& pad = g_pads[slot];
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        SetButton(pad, static_cast<Uint8>(b), false);
    for (size_t a = 0; a < kArrows.size(); ++a)
        SetArrow(pad, a, false);
    // A pad that does not own the stick leaves it alone, so unplugging it does not stop another's
    // steering.
    if (g_stickOwner == slot) {
        g_stickOwner = -1;
        Input::FeedStick({});
    }
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad{};
}

void Added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // An added event carries a device index, while the other events carry the instance id that
    // slots are keyed by.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0) return;
    // A slot known by events alone passes on: SlotFor returns it below, and the controller joins
    // with its held buttons intact.
    if (const int known = SlotOf(id); known >= 0 && g_pads[known].controller) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Gamepads: cannot open a controller: ") + SDL_GetError());
        return;
    }
    const int slot = SlotFor(id);
    if (slot < 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    g_pads[slot].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Gamepads: ") + (name ? name : "a controller") + " connected");
}

}  // namespace

void Start() {
    // Counted even when SDL then fails to start, so the matching Stop calls still balance.
    if (g_users++ > 0) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads: no game controllers: ") + SDL_GetError());
        return;
    }
    g_started = true;
}

void Stop() {
    if (g_users == 0 || --g_users > 0) return;
    for (int i = 0; i < kMaxPads; ++i)
        if (g_pads[i].used) Release(i);
    if (g_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_started = false;
}

bool Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Looked up with SlotOf, so the removal of an unknown pad takes no slot.
            if (const int slot = SlotOf(e.cdevice.which); slot >= 0) {
                Release(slot);
                Log::Info("Gamepads: a controller was disconnected");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int slot = SlotFor(e.cbutton.which); slot >= 0)
                SetButton(g_pads[slot], e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const int slot = SlotFor(e.caxis.which); slot >= 0)
                SetAxis(slot, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

int Connected() {
    int n = 0;
    for (const Pad& pad : g_pads)
        n += pad.used && pad.controller ? 1 : 0;
    return n;
}

}  // namespace bw::Gamepads
