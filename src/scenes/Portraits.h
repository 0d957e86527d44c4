// The portrait as the scenes lay it out: a 300×300 box with the tinted circle, a ring, the
// torso and the head with its three expressions, and the reaction animations.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class AnimatorController;
class PersonUI;
class Text;
class Transform;

inline constexpr float kPortraitBox = 300.0f;

// A PersonUI under `parent`, anchored at `anchor` and centred at `position`, drawn at
// `size` units across. The caller adds its own animator, or uses PortraitReactions().
PersonUI* BuildPortrait(Transform* parent, std::string name, Vec2 anchor, Vec2 position,
                        float size);

// Idle carries the reaction hook; "Like" shows joy with a hop, "Dislike" anger with a shake.
std::shared_ptr<const AnimatorController> PortraitReactions();

// A portrait's character name in one line under it: it follows the portrait's character (set on
// some first frame), and a long name gets a smaller font rather than a second line.
class PortraitName : public Component {
  public:
    PortraitName(PersonUI* portrait, Text* label, float width, float fontSize);

    // Keeps the name's ink between `left` and `right` (x in the label's parent): centred where
    // the label stands while it fits, moved inwards when a long name would cross an edge.
    void KeepWithin(float left, float right);

  protected:
    void LateUpdate() override;

  private:
    Ref<PersonUI> _portrait;
    Ref<Text> _label;
    float _width;
    float _fontSize;
    bool _bounded = false;
    float _left = 0.0f, _right = 0.0f, _centre = 0.0f;
};

// Shows the match's player or opponent in the portrait on its object.
class MatchPortrait : public Component {
  public:
    explicit MatchPortrait(bool opponent) : _opponent(opponent) {}
    bool opponent() const { return _opponent; }

  protected:
    void Start() override;

  private:
    bool _opponent;
};

}  // namespace bw
