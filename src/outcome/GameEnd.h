// The panel shown when the whole campaign is complete: it opens on every visit of the start
// screen until the player has closed it or gone to rate the game once.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class GameEnd : public Component {
  public:
    static constexpr std::string_view KEY_SHOW = "GameEnd_Show";

    // `panel`: what opens and closes; the component's own object when none.
    explicit GameEnd(GameObject* panel = nullptr);

    // 1 in the preferences once the panel has been dismissed; a progress reset keeps it.
    static bool IsShow();
    static void SetIsShow(bool shown);

    bool IsOpen() const { return _open; }

    // The start screen found no open league.
    void End();
    // The panel's buttons.
    void OnClose();
    void OnRate();
    void OnReset();

  private:
    void SetOpen(bool open);

    Ref<GameObject> _panel;
    bool _open = false;
};

}  // namespace bw
