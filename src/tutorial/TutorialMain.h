// The start scene's lesson runner: on its first frame it starts the first lesson of its list
// that the player has not been through, and no other. A full progress reset makes every lesson
// of the list new again.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class TutorialRule;

class TutorialMain : public Component {
  public:
    std::vector<std::shared_ptr<TutorialRule>> _rules;  // in lesson order
    Ref<GameObject> _fightAnim;  // shown once the last lesson of the list is completed

    void Reset();
    // The rule whose lesson this runner started, if any.
    TutorialRule* started() const { return _started; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    ListenerToken _resetToken = 0;
    TutorialRule* _started = nullptr;
};

// The tutorial's start screen, in the first lesson's content: shows its two characters in
// place of the normal start screen, and its fight button leads into the first tutorial duel.
class PersonSO;
class PersonUI;

class TutorialStartController : public Component {
  public:
    std::shared_ptr<PersonSO> _opponentData;
    std::shared_ptr<PersonSO> _playerData;
    Ref<PersonUI> _opponentUI;
    Ref<PersonUI> _playerUI;

    void OnFight();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bw
