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
    Vec2 _inset{0.12f, 0.08f};

    // Shows the sentiment's badge at the top right corner, as seen, of an item of `itemSize`
    // centred on the mark's parent: the corner where a line's ragged end leaves room. A
    // `mirrored` item (a left-side post, turned half round) has that corner on its own left.
    void Show(ESent sent, Vec2 itemSize, bool mirrored);

    ESent sent() const { return _sent; }

  protected:
    void Awake() override;

  private:
    SpriteRenderer* _image = nullptr;
    ESent _sent = ESent::Good;
};

}  // namespace bw
