/*
 * Runs the combo shop panel and the entry button that leads to it. ComboView fetches the shared
 * levels and wallet in Awake, and its refresh methods turn them into texts, visible blocks and
 * usable buttons. The refreshes also remember the prices that the buy methods later charge, so a
 * block must be refreshed before its button is used. ComboView does not listen to the wallet and
 * is redrawn on opening and after a purchase, whereas an unlocked ComboBtn follows each wallet
 * change.
 */
#include "economy/ComboView.h"

#include <string>

#include "economy/ComboData.h"
#include "economy/Money.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellData.h"
#include "shell/ShellText.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {

// An empty reference is skipped, and so is an object already in the wanted state, which spares it
// a needless SetActive.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetNumber(Text* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void InteractableBtn::Awake() {
    Target();
}

// Asked for on use too: the shop may wire its buttons before they have woken.
Button* InteractableBtn::Target() {
    if (!_button) _button = gameObject()->GetComponent<Button>();
    return _button;
}

void InteractableBtn::Change(bool enable) {
    if (Button* b = Target()) b->SetInteractable(enable);
}

// The subscription's token is not kept, so a listener cannot be taken off again and a second call
// adds a second one.
void InteractableBtn::AddListener(std::function<void()> action) {
    if (Button* b = Target()) b->onClick.Subscribe(std::move(action));
}

void ComboView::Awake() {
    _data = &ComboProxy::Instance().Data();
    _money = &Money::Instance();
    auto find = [](const Ref<GameObject>& button) -> IInteractable* {
        GameObject* o = button.Get();
        return o ? o->GetComponent<InteractableBtn>() : nullptr;
    };
    _extraLikeBtnInteractable = find(_extraLikeBtn);
    _touchesApplyBtnInteractable = find(_touchesApplyBtn);
    // The listeners hold a Ref instead of a bare this, because they are not unsubscribed when the
    // view goes; each click checks that the view is still there.
    Ref<ComboView> self(this);
    if (_extraLikeBtnInteractable)
        _extraLikeBtnInteractable->AddListener([self] {
            if (ComboView* v = self.Get()) v->BuyExtraLike();
        });
    if (_touchesApplyBtnInteractable)
        _touchesApplyBtnInteractable->AddListener([self] {
            if (ComboView* v = self.Get()) v->BuyTouchesApply();
        });
}

void ComboView::Start() {
    OnClose();
    if (ScreenRequest::Take("combo")) OnOpen();
}

bool ComboView::IsOpen() const {
    GameObject* p = _comboPanel.Get();
    return p && p->activeSelf();
}

void ComboView::OnOpen() {
    SetShown(_backPanel, true);
    SetShown(_comboPanel, true);
    FirebaseCustomEvents::LogComboClicked();
    RefreshExtraLike();
    RefreshTouchesApply();
    RefreshInfo();
}

void ComboView::OnClose() {
    SetShown(_backPanel, false);
    SetShown(_comboPanel, false);
}

void ComboView::RefreshExtraLike() {
    // At the limit the method returns before it touches _priceLikeCount, which keeps the last
    // price. BuyExtraLike therefore tests the limit itself and does not rely on the price.
    if (_data->ExtraLikes() >= _data->LimitExtraLikes()) {
        SetShown(_extraLikeMax, true);
        SetShown(_extraLikeBtn, false);
        SetNumber(_extraLikeCountTxt, _data->ExtraLikes());
        return;
    }
    SetShown(_extraLikeMax, false);
    SetShown(_extraLikeBtn, true);
    // One stored value feeds the label, the button state and the later purchase, so the player
    // pays the price that was shown.
    _priceLikeCount = _data->GetPriceExtraLikes();
    SetNumber(_extraLikeCountTxt, _data->ExtraLikes());
    SetNumber(_extraLikePriceTxt, _priceLikeCount);
    if (_extraLikeBtnInteractable)
        _extraLikeBtnInteractable->Change(_money->IncomeCheck(_priceLikeCount));
}

void ComboView::RefreshTouchesApply() {
    // Touches are offered only after the first extra like, as a combo without extra likes has
    // nothing to release. Until then _priceTouchesApply can still be 0, which any wallet covers,
    // so BuyTouchesApply repeats this test.
    if (_data->ExtraLikes() <= 0) {
        SetShown(_touchesApply, false);
        return;
    }
    SetShown(_touchesApply, true);
    if (_data->TouchesApply() <= _data->LimitTouchesApply()) {
        SetShown(_touchesApplyMax, true);
        SetShown(_touchesApplyBtn, false);
        SetNumber(_touchesApplyCountTxt, _data->TouchesApply());
        return;
    }
    SetShown(_touchesApplyMax, false);
    SetShown(_touchesApplyBtn, true);
    _priceTouchesApply = _data->GetPriceTouchesApply();
    SetNumber(_touchesApplyCountTxt, _data->TouchesApply());
    SetNumber(_touchesApplyPriceTxt, _priceTouchesApply);
    if (_touchesApplyBtnInteractable)
        _touchesApplyBtnInteractable->Change(_money->IncomeCheck(_priceTouchesApply));
}

void ComboView::RefreshInfo() {
    if (!_infoTxt) return;
    const int extra = _data->ExtraLikes();
    const int touches = _data->TouchesApply();
    const std::string extraText = std::to_string(extra);
    const std::string touchesText = std::to_string(touches);
    // The tokens go in with the lookup, so a table's plural forms see the numbers.
    const char* key = extra <= 0 ? "combo_info_zero" : "combo_info_default";
    _infoTxt->SetText(ShellText::Get(
        key, {{EXTRA_LIKE_TOKEN_NAME, extraText}, {TOUCHES_APPLY_TOKEN_NAME, touchesText}}));
}

void ComboView::BuyExtraLike() {
    // The button is usable only while the wallet covers the price; a click that races a
    // change of the wallet buys nothing.
    if (!_money->IncomeCheck(_priceLikeCount) || _data->ExtraLikes() >= _data->LimitExtraLikes())
        return;
    _money->Subtract(_priceLikeCount);
    _data->UpgradeExtraLikes();
    FirebaseCustomEvents::LogComboBuyExtraLikeDislike();
    // Both blocks are redrawn because they share the wallet and the first extra like reveals the
    // touches block. With the default prices and 6000 coins, the first purchase leaves 3500: the
    // next extra like at 5000 becomes unusable, while touches at 2500 can be bought.
    RefreshExtraLike();
    RefreshTouchesApply();
    RefreshInfo();
}

void ComboView::BuyTouchesApply() {
    if (!_money->IncomeCheck(_priceTouchesApply) || _data->ExtraLikes() <= 0 ||
        _data->TouchesApply() <= _data->LimitTouchesApply())
        return;
    _money->Subtract(_priceTouchesApply);
    _data->UpgradeTouchesApply();
    FirebaseCustomEvents::LogComboBuyTouchesToApply();
    RefreshExtraLike();
    RefreshTouchesApply();
    RefreshInfo();
}

void ComboBtn::Awake() {
    _data = &ComboProxy::Instance().Data();
    _money = &Money::Instance();
    _button = gameObject()->GetComponent<Button>();
}

bool ComboBtn::Unlocked() const {
    return _data && _data->FirstPersonDefeated();
}

// The lock is judged once, here. A locked button is disabled, its mark is hidden and it does not
// subscribe to the wallet.
void ComboBtn::Start() {
    if (Unlocked()) {
        Refresh();
        _moneyToken = _money->onChangeMoney.Subscribe([this] { Refresh(); });
        return;
    }
    if (_button) _button->SetInteractable(false);
    SetShown(_unlock, false);
}

void ComboBtn::OnDestroy() {
    // The listener captures this, so it must go before the object does; a zero token means Start
    // never subscribed.
    if (_moneyToken) _money->onChangeMoney.Unsubscribe(_moneyToken);
    _moneyToken = 0;
}

void ComboBtn::Refresh() {
    // Follows the shop's rule that touches are not for sale before the first extra like. With 3000
    // coins, one extra like and 10 touches, the defaults ask 5000 and 2500, so the mark shows.
    const int touchesPrice =
        _data->ExtraLikes() > 0 ? _data->GetPriceTouchesApply() : ComboData::kUnbuyable;
    SetShown(_unlock,
             _money->IncomeCheck(_data->GetPriceExtraLikes()) || _money->IncomeCheck(touchesPrice));
}

}  // namespace bw
