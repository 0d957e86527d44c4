// The badge on a chat item's top corner that tells Good from Bad by its shape (a heart or a
// thumb down), so the sentiment reads without the bubble's tint.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "round/RoundTypes.h"

namespace bw {

class SpriteRenderer;

class SentimentMark : public Component {
  public:
    std::string _goodSprite = "mark_good";
    std::string _badSprite = "mark_bad";
    // The badge's side, and how far its centre sits in from the item's corner, world units.
    float _size = 0.9f;
    Vec2 _inset{0.2f, 0.12f};

    // Shows the sentiment's badge at the top corner of an item of `itemSize` centred on the
    // mark's parent. The item's own turn mirrors it onto the left for left-side posts.
    void Show(ESent sent, Vec2 itemSize);

    ESent sent() const { return _sent; }

  protected:
    void Awake() override;

  private:
    SpriteRenderer* _image = nullptr;
    ESent _sent = ESent::Good;
};

}  // namespace bw
