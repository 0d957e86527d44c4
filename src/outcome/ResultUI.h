// The result screen's panels and claim buttons: win, league win or loss with the reward, then
// a plain claim, a threefold claim after a rewarded advert, or the claim after a loss. Each
// claim pays through a coin shower and returns to the start screen after the last coin.
#pragma once

#include <string>

#include "outcome/SessionResult.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdvertisingActions.h"

namespace bw {

class Button;
class Image;
class Text;

class ResultGameUI : public Component {
  public:
    struct Parts {
        GameObject* beams = nullptr;
        GameObject* lose = nullptr;
        GameObject* win = nullptr;
        GameObject* winLeague = nullptr;
        GameObject* reward = nullptr;
    };
    explicit ResultGameUI(const Parts& parts)
        : _beams(parts.beams),
          _lose(parts.lose),
          _win(parts.win),
          _winLeague(parts.winLeague),
          _reward(parts.reward) {}

    void Show();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowReward();

    Ref<GameObject> _beams, _lose, _win, _winLeague, _reward;
    Ref<Text> _rewardTxt;
};

class RewardBtnsUI : public Component, public IAdvertisingActions {
  public:
    // Before the advert button is given its RewardedBtn, which looks for this among its parents.
    void SetButtons(Button* rewardX2Btn, Button* rewardBtn, Button* failBtn);

    float _delaySecondShowRewardBtn = 2.0f;

    void Show();
    void OnBtnReward();
    void OnBtnFail();
    // Back on the result screen: the plain claim (or the loss claim), paid at once without the
    // shower, then the start screen. Leaving never loses the round's coins.
    void ClaimAtOnce();

    void GetReward() override;
    void Refresh(bool enable) override;
    void StartVideo() override {}

    // Which claim buttons are on screen and usable, for the autoplay's finger.
    Button* rewardX2Btn() const;
    Button* rewardBtn() const;
    Button* failBtn() const;
    bool claiming() const { return claiming_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void ChangeInteractable(bool enable);
    void Pay(Button* from, int amount, const char* how, bool shower = true);

    Ref<Button> _rewardX2Btn, _rewardBtn, _failBtn;
    Ref<Image> _x2Image;
    float secondIn_ = -1.0f;  // seconds until the plain claim shows; negative: not waiting
    bool claiming_ = false;
};

class RewardUI : public Component {
  public:
    explicit RewardUI(Text* valueRewardTxt, Text* descriptionTxt = nullptr);
    void ShowReward(int valueReward);
    void ShowReward(int valueReward, const std::string& description);

  protected:
    void Start() override;

  private:
    Ref<Text> _descriptionTxt;
    Ref<Text> _valueRewardTxt;
};

// After a won round the campaign moves on to the next opponent of its walk (the next league
// after a league win); a lost round keeps the opponent.
void MoveCampaignOn(ESessionResult result);

}  // namespace bw
