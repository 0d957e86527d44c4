/*
 * Builds one segment of the prize wheel and plays its win animation. Create lays out the plate,
 * coin and label and hands the last two to the component, and the Assign overloads fill them in.
 * Assigning a number also sets _currency, the value SwitchImage passes to listeners when its pulse
 * ends, so it has to be assigned before the segment can win. Each part is checked before use, so a
 * segment without a coin or label still works.
 */
#include "economy/RouletItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ShellUi.h"

namespace bw {

void RouletItem::Assign(int value) {
    if (Text* t = _tmp.Get()) t->SetText(std::to_string(value));
    _currency = value;
    gameObject()->SetName("Item " + std::to_string(value));
}

void RouletItem::Assign(Color color, int value) {
    if (Text* t = _tmp.Get()) t->color = color;
    Assign(value);
    Assign();
}

void RouletItem::Assign(Color color) {
    if (Image* i = _coinImage.Get()) i->color = color;
}

// Shows free text instead of a number. _currency is left as it was, so SwitchImage still reports
// the number assigned last.
void RouletItem::Assign(std::string_view value) {
    if (Text* t = _tmp.Get()) t->SetText(value);
    if (Image* i = _coinImage.Get()) i->SetSprite(_coin);
    gameObject()->SetName("Item " + std::string(value));
}

void RouletItem::Assign() {
    if (Image* i = _coinImage.Get()) i->SetSprite(_coin);
    Log::Debug(gameObject()->name() + " - change coins");
}

// Pulses the coin, or the whole segment when there is no coin image: 0.25 s up to 1.5 times, then
// 0.25 s back. Listeners therefore hear of the win about half a second after the call.
void RouletItem::SwitchImage() {
    Image* image = _coinImage.Get();
    Transform* target = image ? image->transform() : transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(target, 1.5f, 0.25f).SetEase(Ease::OutCirc))
        .Append(Tweens::Scale(target, 1.0f, 0.25f).SetEase(Ease::OutCirc))
        .OnComplete([self = Ref<RouletItem>(this)] {
            // The segment may be destroyed during the pulse, so it is looked up again before its
            // events are used.
            RouletItem* item = self.Get();
            if (!item) return;
            item->_OnSelected.Invoke();
            item->OnSelectEvent.Invoke(item->_currency);
        });
}

void RouletItem::OnDestroy() {
    _OnSelected.Clear();
    OnSelectEvent.Clear();
}

RouletItem* RouletItem::Create(Transform* circle, std::string_view plate, float radius) {
    using namespace shell_ui;
    // The segment spans the disc so that turning it turns its plate about the disc's centre.
    RectTransform* segment = Place(circle, "Item", {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    // Only the plate is offset by the radius; the segment itself stays at the disc's centre, so
    // rotating it swings the plate along the rim.
    RectTransform* plateRect =
        Place(segment->transform(), "Plate", {0.5f, 0.5f}, {0.0f, radius}, {190.0f, 230.0f});
    AddImage(plateRect, plate);
    RectTransform* coinRect =
        Place(plateRect->transform(), "Coin", {0.5f, 0.5f}, {0.0f, 40.0f}, {84.0f, 84.0f});
    Image* coin = AddImage(coinRect, "coin");
    Text* label = AddLabel(plateRect->transform(), "Value", {0.5f, 0.5f}, {0.0f, -52.0f},
                           {180.0f, 70.0f}, "", 54.0f, kInk, true);
    auto* item = segment->gameObject()->AddComponent<RouletItem>();
    item->_coinImage = coin;
    item->_tmp = label;
    return item;
}

}  // namespace bw
