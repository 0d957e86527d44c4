// The lessons that run inside a tutorial duel, and their steps: a step waits for a moment of
// play (enough items, enough jumps, the avatar in its zone), then shows its hint at a time
// scale of its own (0 freezes the duel), and gives the avatar's steering back when it stops.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "scoring/BossShower.h"
#include "tutorial/TutorialSteps.h"

namespace bw {

class LevelController;
class PauseController;
class PlayerController;

// The round's controls, as a lesson's steps reach them.
class IControllers {
  public:
    virtual ~IControllers() = default;
    virtual PauseController* pause() = 0;
    virtual LevelController* level() = 0;
    virtual PlayerController* player() = 0;
};

// Finds the round's controls on first use; a destroyed avatar is looked up again.
class RoundControls : public IControllers {
  public:
    PauseController* pause() override;
    LevelController* level() override;
    PlayerController* player() override;

  private:
    Ref<PauseController> _pauseController;
    Ref<LevelController> _levelController;
    Ref<PlayerController> _playerController;
};

// A lesson played during a duel: the avatar does not steer until a step lets it, and the
// slow motion stays off while the lesson runs.
class TutorialStepsGamePlay : public TutorialSteps, public RoundControls {
  public:
    void Complete() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    ListenerToken _startPlayerToken = 0;
};

// A lesson about the guest's stream: its steps begin with the stream's first addition of the
// authored kind.
class TutorialStepsBossShower : public TutorialSteps, public RoundControls {
  public:
    BossShower::ETypeAddLike _typeAddLike = BossShower::ETypeAddLike::Like;

    void CheckAddLike(BossShower::ETypeAddLike type);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<BossShower> _bossShower;
    ListenerToken _addToken = 0;
};

class TutorialStepGamePlay : public TutorialStep {
  public:
    int _jumpCountPlay = 0;
    int _countMessagesToPlay = 3;
    bool _useTrigger = true;
    float _timeScale = 0.0f;
    int _playTime = -1;
    bool _isAssignPosition = false;
    float _assignX = 0.0f;

    void Play() override;
    void Stop() override;
    void CheckJump();

    bool isPlayerInTrigger() const { return _isPlayerInTrigger; }
    int jumpsLeft() const { return _jumpCountPlay; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    IControllers* controllers();

  private:
    bool Ready();
    void SetSteering(bool move);
    void AssignPosition();
    Routine StopLater();

    IControllers* _controllers = nullptr;
    bool _isPlay = false;
    bool _isPlayerInTrigger = false;
    ListenerToken _jumpToken = 0;
};

// Freezes the duel while its content shows; its content's button stops it.
class TutorialStepGamePlayAutoPlay : public TutorialStep {
  public:
    void Play() override;
    void Stop() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    IControllers* controllers();
    void Apply(bool frozen);
    IControllers* _controllers = nullptr;
};

}  // namespace bw
