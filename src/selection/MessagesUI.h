// The selected character's chat lines on the selection screen: every 5 to 9 seconds a beaten
// character says one of its lines for 3 seconds, alternating good and bad; a character not yet
// beaten stays silent.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "round/RoundTypes.h"

namespace bw {

class GameObject;
class Person;
class PersonSO;
class Text;

class MessagesUI : public Component {
  public:
    Ref<GameObject> _like;     // the good line's bubble
    Ref<GameObject> _dislike;  // the bad line's bubble
    float _showDelay = 3.0f;
    // Whole seconds between lines: from the first up to the last, inclusive.
    int _minWait = 5;
    int _maxWait = 9;

    // The portrait's animation hook sets this to play "Good" or "Bad" with a line.
    std::function<void(ESent)> OnShowMessage;

    void SetPerson(const Person& selectedPerson);
    ESent nextSent() const { return _sent; }
    Text* likeText() const { return _likeTxt.Get(); }
    Text* dislikeText() const { return _dislikeTxt.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Routine Talk();
    void HideBubbles();

    Ref<Text> _likeTxt;
    Ref<Text> _dislikeTxt;
    ESent _sent = ESent::Good;
    std::shared_ptr<PersonSO> _person;
};

}  // namespace bw
