// The balance display: a coin icon and the balance, refreshed on every change of the wallet.
// Coins of a reward fly to its target; the small coin bursts fly to the balance label.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Money;
class Text;

class MoneyWidget : public Component {
  public:
    MoneyWidget(Text* moneyValueTxt, Transform* target);

    void Refresh();
    Transform* moneyTransform() const;
    Transform* Target() const;

    // The display as the shell's screens carry it: a pill with the coin and the number,
    // anchored at `anchor` of `parent`.
    static MoneyWidget* Build(Transform* parent, Vec2 anchor, Vec2 position);
    // The live display of the active scene, if any.
    static MoneyWidget* Find();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<Text> _moneyValueTxt;
    Ref<GameObject> _target;  // the object of the target transform
    Money* _money = nullptr;
    ListenerToken changeToken_ = 0;
};

}  // namespace bw
