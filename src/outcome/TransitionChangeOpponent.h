// The panel between the tutorial's duels: after a won duel it says so and leads to the next
// opponent, after a lost one it offers the retry; a win over the last opponent opens the
// result scene instead. Its background is the opponent's league colour, a little darker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Animator;
class Image;

// The tutorial duel's signals: the tutorial's controllers raise them and keep the two flags.
struct TutorialDuel {
    static inline Event<> OnStartTutorial;  // a tutorial duel (re)starts
    static inline Event<> OnStopTutorial;   // a tutorial duel has ended
    static inline bool IsWin = false;       // how the duel that just ended went
    static inline bool IsLast = false;      // it was against the last tutorial opponent
};

class TransitionChangeOpponent : public Component {
  public:
    float _blackout = 0.1f;
    Ref<Image> _image;
    Ref<GameObject> _win;
    Ref<GameObject> _lose;
    Ref<GameObject> _panel;  // shown while open; none: only the animator's triggers

    // The league colour with red, green and blue each lowered by `blackout`.
    static Color Darker(Color league, float blackout);

    bool IsOpen() const { return _open; }

    void OnStop();
    // The panel's button: closes and starts the next duel.
    void OnRestart();
    // The panel animation's events.
    void RestartEvent();
    void StartFightEvent();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetOpen(bool open);

    Ref<Animator> _animator;
    ListenerToken _stopToken = 0;
    bool _open = false;
};

}  // namespace bw
