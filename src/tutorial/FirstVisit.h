// First-visit lessons of the shell screens: the start screen points at PLAY, the selection
// screen at the character row and then the card. Each is an object template a lesson runner
// instantiates once, until its rule is completed.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace bw {

class GameObject;
class Scene;
class Transform;
class TutorialRule;

// "TutorialPressPlay": the screen dims but for PLAY, a hint says what it does and the hand taps
// on it; pressing PLAY does its usual job and completes the lesson.
GameObject* BuildPressPlayLesson(Scene& scene, Transform* parent);
// "TutorialChooseCharacter": first the screen dims but for the character row, with a hint and
// a swiping hand, until the player browses to another character; then only the card shows, with
// a hint about its buttons, until one of them is pressed.
GameObject* BuildChooseCharacterLesson(Scene& scene, Transform* parent);
void RegisterFirstVisitLessons();

// Runs one screen's lesson while the screen is open: starts it on the first frame unless its rule
// is completed, and removes it with the screen. A lesson left by closing the screen counts as
// seen, so it shows on the first open only.
class FirstVisitLesson : public Component {
  public:
    std::shared_ptr<TutorialRule> _rule;

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bw
