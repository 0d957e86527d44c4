// The achievements screen: one row per kit with its current stage. A row shows the stage's
// progress while it runs, a claim button once it is done, and a marker once every stage of the
// kit has been claimed.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace bw {

class AAchievementKit;
class Coins;
class Image;
class PersonSO;
class Text;
class Transform;
struct Rule;

class AchievementKitElementUI : public Component {
  public:
    Ref<Image> _iconImg;
    Ref<Image> _iconFrame;
    Ref<Text> _name;
    Ref<Text> _description;
    Ref<Text> _progressTxt;
    Ref<Text> _rewardTxt;
    Ref<Image> _sliderFill;  // filled image standing for the slider
    Ref<GameObject> _sliderGO;
    Ref<GameObject> _buttonGO;
    Ref<GameObject> _enableBtn;
    Ref<GameObject> _completeGO;
    Ref<Coins> _coins;

    void Instantiate(AAchievementKit* kit);
    void Refresh();
    // The claim button: pays the stage through the coin shower and moves to the next stage.
    void OnBtn();

    AAchievementKit* kit() const { return _curKit; }
    Rule* rule() const { return _curRule; }

  private:
    AAchievementKit* _curKit = nullptr;
    Rule* _curRule = nullptr;
};

// The menu button's badge: once the first character has been beaten it is lit exactly while
// some kit has a reward waiting. Until then it keeps the state it was built with.
class AchievementsBtnUI : public Component {
  public:
    AchievementsBtnUI(const PersonSO* firstPerson, GameObject* unlock)
        : _firstPerson(firstPerson), _unlock(unlock) {}

    // Also run when the achievements screen closes, as a claim may have taken the last reward.
    void Refresh();

  protected:
    void Start() override { Refresh(); }

  private:
    const PersonSO* _firstPerson;  // a character of the process-wide catalogue
    Ref<GameObject> _unlock;
};

class AchievementsUI : public Component {
  public:
    // Builds one empty row under the content.
    using ElementBuilder = std::function<AchievementKitElementUI*(Transform* content)>;

    AchievementsUI(ElementBuilder element, Transform* content);

  protected:
    void OnEnable() override;

  private:
    ElementBuilder _element;
    Ref<GameObject> _content;
};

}  // namespace bw
