// The combo shop: two blocks, extra likes per combo and touches that release one, each with
// its level, the next level's price and a buy button usable only while the wallet covers it;
// and the start screen's entry button, marked while an upgrade is affordable.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class Button;
class ComboData;
class GameObject;
class Money;
class Scene;
class Text;
class Transform;

// A buying button as the shop sees it.
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void Change(bool enable) = 0;
    virtual void AddListener(std::function<void()> action) = 0;
};

// The plain button behind IInteractable: unusable buttons also look dimmed.
class InteractableBtn : public Component, public IInteractable {
  public:
    void Change(bool enable) override;
    void AddListener(std::function<void()> action) override;

  protected:
    void Awake() override;

  private:
    Button* Target();
    Button* _button = nullptr;
};

class ComboView : public Component {
  public:
    static constexpr const char* EXTRA_LIKE_TOKEN_NAME = "EXTRA_LIKES";
    static constexpr const char* TOUCHES_APPLY_TOKEN_NAME = "TOUCHES_APPLY";

    Ref<GameObject> _backPanel, _comboPanel;
    Ref<GameObject> _extraLike, _extraLikeMax, _touchesApply, _touchesApplyMax;
    Text* _extraLikeCountTxt = nullptr;
    Text* _extraLikePriceTxt = nullptr;
    Text* _touchesApplyCountTxt = nullptr;
    Text* _touchesApplyPriceTxt = nullptr;
    Text* _infoTxt = nullptr;
    Ref<GameObject> _extraLikeBtn, _touchesApplyBtn;

    void OnOpen();
    void OnClose();
    void OnHelp() {}
    bool IsOpen() const;
    void RefreshExtraLike();
    void RefreshTouchesApply();
    void RefreshInfo();
    void BuyExtraLike();
    void BuyTouchesApply();

  protected:
    void Awake() override;
    void Start() override;

  private:
    IInteractable* _extraLikeBtnInteractable = nullptr;
    IInteractable* _touchesApplyBtnInteractable = nullptr;
    int _priceLikeCount = 0;
    int _priceTouchesApply = 0;
    ComboData* _data = nullptr;
    Money* _money = nullptr;
};

// The entry button: usable once the first character is beaten; `_unlock` shows while the
// wallet covers an upgrade.
class ComboBtn : public Component {
  public:
    explicit ComboBtn(GameObject* unlock) : _unlock(unlock) {}
    void Refresh();
    bool Unlocked() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<GameObject> _unlock;
    ComboData* _data = nullptr;
    Money* _money = nullptr;
    Button* _button = nullptr;
    ListenerToken _moneyToken = 0;
};

// Builds the shop (closed) on a canvas of its own and its entry button on `screenRoot`.
void BuildComboScreen(Scene& scene, Transform* screenRoot);
// Back on the start screen: closes the open shop (true), or answers false when none is open.
bool CloseComboScreen();

}  // namespace bw
