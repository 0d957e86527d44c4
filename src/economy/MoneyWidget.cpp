/*
 * Shows the wallet's balance as a number beside a coin. Build assembles the pill and attaches the
 * component; Start draws the balance and subscribes to the wallet, so later changes redraw it
 * until OnDestroy ends the subscription.
 */
#include "economy/MoneyWidget.h"

#include <charconv>

#include "economy/Money.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ShellUi.h"

namespace bw {

MoneyWidget::MoneyWidget(Text* moneyValueTxt, Transform* target)
    : _moneyValueTxt(moneyValueTxt), _target(target ? target->gameObject() : nullptr) {}

void MoneyWidget::Start() {
    _money = &Money::Instance();
    Refresh();
    changeToken_ = _money->onChangeMoney.Subscribe([this] { Refresh(); });
}

void MoneyWidget::OnDestroy() {
    // _money is null when Start never ran, and then there is no subscription to end.
    if (_money) _money->onChangeMoney.Unsubscribe(changeToken_);
    _money = nullptr;
}

void MoneyWidget::Refresh() {
    Text* label = _moneyValueTxt.Get();
    if (!label) return;
    // The longest int takes 11 characters, so the conversion always fits. to_chars writes no
    // terminator, which is why the length is passed along.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), Money::Instance().getValue());
    label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

Transform* MoneyWidget::moneyTransform() const {
    Text* label = _moneyValueTxt.Get();
    return label ? label->transform() : nullptr;
}

Transform* MoneyWidget::Target() const {
    GameObject* target = _target.Get();
    return target ? target->transform() : nullptr;
}

MoneyWidget* MoneyWidget::Find() {
    return FindObjectOfType<MoneyWidget>();
}

MoneyWidget* MoneyWidget::Build(Transform* parent, Vec2 anchor, Vec2 position) {
    using namespace shell_ui;
    RectTransform* pill = Place(parent, "MoneyWidget", anchor, position, {330.0f, 110.0f});
    // Raycasts are turned off on the pill, coin and number, so the display does not take presses
    // meant for what lies beneath.
    AddImage(pill, "shell_pill", true, Color::Hex(0x2b1d5c))->raycastTarget = false;
    RectTransform* icon =
        Place(pill->transform(), "Coin", {0.0f, 0.5f}, {58.0f, 0.0f}, {96.0f, 96.0f});
    AddImage(icon, "coin")->raycastTarget = false;
    Text* value = AddLabel(pill->transform(), "Value", {0.0f, 0.5f}, {210.0f, 4.0f},
                           {200.0f, 90.0f}, "0", 56.0f, kLight, true);
    value->raycastTarget = false;
    return pill->gameObject()->AddComponent<MoneyWidget>(value, icon->transform());
}

}  // namespace bw
