// Player input as the window delivers it: SDL events pushed onto SDL's queue and read by the
// game's own event pump, on a headless renderer (offscreen driver, no display needed).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"

namespace bw::test {

class SdlEvents {
  public:
    // With `draw`, the renderer also becomes the game's, so frames are drawn and can be saved.
    explicit SdlEvents(bool draw = false) {
        SdlRendererOptions o;
        o.headless = true;
        if (draw) o.spriteCatalog = SpriteCatalog::DefaultFile();
        std::string error;
        renderer_ = SdlRenderer::Create(o, &error);
        EXPECT_NE(renderer_, nullptr) << error;
        if (renderer_ && draw) Graphics::SetRenderer(renderer_.get());
        drawing_ = draw;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlEvents() {
        if (drawing_) Graphics::SetRenderer(nullptr);
    }
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    SdlRenderer* renderer() { return renderer_.get(); }

    // The pushers need SDL's video up (this object's renderer, or the game's own window).
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        Push(e);
    }
    static void Tap(SDL_Scancode code) {
        Key(code, true);
        Key(code, false);
    }
    static void Mouse(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Click(int x, int y) {
        Mouse(true, x, y);
        Mouse(false, x, y);
    }
    static void Window(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        Push(e);
    }
    static void App(SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }
    // A game controller's events as SDL delivers them; `pad` is the controller's instance id.
    static void PadButton(int pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void PadAxis(int pad, SDL_GameControllerAxis axis, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        Push(e);
    }
    // The controller pulled out.
    static void PadRemoved(int pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = pad;
        Push(e);
    }
    // Hands what was pushed to the game's input, as the frame loop does before each frame.
    static void Pump() { SdlRenderer::PumpEvents(); }

  private:
    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::unique_ptr<SdlRenderer> renderer_;
    bool drawing_ = false;
};

}  // namespace bw::test
