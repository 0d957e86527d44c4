// The game's pause: Esc in a round, or the window going out of sight, freezes the round under
// a panel that resumes it or leaves for the start screen. Not the slow motion, which only
// slows the round down; this one stops it, and wins over the slow motion while it is on.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

// Whether the game is paused, for what runs beside the engine: the app pumps the advert
// network with no time while it is on, and the slow motion leaves the time scale alone.
class GamePause {
  public:
    static bool IsPaused() { return paused_; }
    // The current round was left from the pause panel: it was not played to its end.
    static bool RoundLeft() { return left_; }

  private:
    friend class PausePanel;
    static inline bool paused_ = false;
    static inline bool left_ = false;
};

class PausePanel : public Component {
  public:
    // Asked before opening: true while something else has the round frozen or is closing it
    // (the second-chance offer, the scene's closing transition), so the pause stays shut.
    using Blocker = std::function<bool()>;
    void SetBlocker(Blocker blocker) { _blocker = std::move(blocker); }

    // Freezes the round and shows the panel; false when refused or already open.
    bool Open();
    // Puts the time scale back as it was and hides the panel.
    void Resume();
    // Leaves for the start screen through the transition; the round stays frozen until the
    // scene closes.
    void BackToStart();

    bool isOpen() const { return _open; }

    // Raised with true as the round freezes and false as it resumes, for what the frozen time
    // scale does not hold still (the avatar follows a drag frame by frame).
    Event<bool> OnPausedChanged;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowContent(bool shown);

    Blocker _blocker;
    float _savedScale = 1.0f;
    bool _open = false;
    bool _leaving = false;
};

}  // namespace bw
