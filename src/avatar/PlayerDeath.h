// The avatar's death: flattening below the threshold kills it here, the zones kill it through
// IDie. A death shows the effect, hides and disables the avatar, and once the effect has run
// hands over to the end of the round (OnDeath) and removes the avatar.
#pragma once

#include <string>
#include <string_view>

#include "avatar/IDie.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class PlayerDeath : public Component, public IDie {
  public:
    explicit PlayerDeath(std::string fxDeath = "DeathEffect") : _fxDeath(std::move(fxDeath)) {}
    ~PlayerDeath() override;

    static inline Event<> OnDeath;
    // True from the moment the round's avatar dies until a new round or the next avatar's
    // first frame.
    static bool IsDie() { return isDie_; }
    // A new round has no death yet, whether or not its avatar is there (the spawner's Awake
    // when a round scene loads, a retry in the same scene).
    static void NewRound() { isDie_ = false; }

    // The analytics death report ("player_death" with the opponent and the cause), also kept
    // in the run report.
    static void ReportDeath(std::string_view cause);

    void Die(bool particle) override;
    float sizeToDeath() const { return _sizeToDeath; }
    // Seconds from the death to the hand-over: the death effect's duration.
    float endDelay() const { return endDelay_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    Routine EndOfDeath(float delay);

    std::string _fxDeath;
    float _sizeToDeath = 0.3f;
    float endDelay_ = 0.0f;
    bool dead_ = false;  // one death per avatar, whoever calls Die

    static inline bool isDie_ = false;
};

}  // namespace bw
