// The lesson's step sequencer and its steps. The sequencer sits on the lesson's root: it
// queues every step below it (hidden) and shows them one at a time; a shown step starts, plays
// its content and, when it stops, starts the next one. After the last step the lesson's rule
// is completed and the lesson removes itself.
#pragma once

#include <deque>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bw {

class GameObject;
class TutorialRule;
class TutorialStep;

class TutorialSteps : public Component {
  public:
    bool _isDestroyAfterFinish = true;
    std::shared_ptr<TutorialRule> Rule;  // set by the rule that made the lesson

    // Starts the next queued step, or completes the lesson.
    void NextStep();
    // Marks the rule completed.
    virtual void Complete();

    size_t queued() const { return _steps.size(); }
    bool finished() const { return _finished; }

  protected:
    void Awake() override;
    void Start() override;

    std::deque<Ref<TutorialStep>> _steps;
    bool _finished = false;
};

class TutorialStep : public Component {
  public:
    bool _isAutoStart = false;
    bool _isDestroyAfterFinish = true;
    Ref<GameObject> _playContent;  // none: the step object's first child

    Event<> OnPlay;
    Event<> OnStop;

    GameObject* playContent();
    TutorialSteps* tutorialSteps();

    virtual void Play();
    virtual void Stop();

    bool played() const { return _played; }
    bool stopped() const { return _stopped; }

  protected:
    void Awake() override;
    void Start() override;

    bool _played = false;
    bool _stopped = false;

  private:
    bool _contentLooked = false;
    Ref<TutorialSteps> _tutorialSteps;
};

// Plays after a wait in game time, so not while the game is frozen.
class TutorialStepDelay : public TutorialStep {
  public:
    float _delaySecond = 0.0f;

  protected:
    void Start() override;

  private:
    Routine PlayLater();
};

}  // namespace bw
