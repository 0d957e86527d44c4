// Floating pictures behind a screen. A background takes an idle picture (or makes one from its
// template), lets its kind set it up and send it across the screen, waits the kind's pause and
// goes on forever. The start screen's pictures rise along its sides, alternating; the result
// screen's drift up (or down) at random places and sizes. While the player asks for less
// motion the pictures in flight stop where they are and no new ones set off; a background
// started that way lays a few pictures out still instead.
#pragma once

#include <string>
#include <vector>

#include "effects/MotionPreference.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "round/RoundTypes.h"

namespace bw {

class Image;

class AAnimationBackgroundElement : public Component {
  public:
    bool isPlay = false;

    // Sends the picture from its start to its end in `duration` seconds, linear.
    void MoveAnimate(float duration, bool startRandomPosition);
    // Stands the picture at `fraction` of its way, not moving (the still layout).
    void Hold(float fraction, bool startRandomPosition);
    void SetBackgroundSize(Vec2 size) { _sizeBackground = size; }
    // The template's own x and y scale plus `change` (z kept).
    void ChangeScale(float change);
    Vec2 startPosition() const { return _startPosition; }
    Vec2 endPosition() const { return _endPosition; }

  protected:
    void Awake() override;
    void Update() override;

    virtual Vec2 StartPosition(bool randomPosition) = 0;
    virtual Vec2 EndPosition() = 0;
    void Place(Vec2 position);

    Vec2 _sizeObject;
    Vec2 _sizeBackground;
    Vec2 _startPosition;
    Vec2 _endPosition;

  private:
    MotionWatch watch_;
    Vec3 initialScale_{1.0f, 1.0f, 1.0f};
    float duration_ = 1.0f;
    float elapsed_ = 0.0f;
};

class StartAnimationBackgroundElement : public AAnimationBackgroundElement {
  public:
    EDirection direction = EDirection::Right;  // the side it rises along; mirrored on the left
    // On the left the way ends this far below the screen's top, fading out over its last
    // stretch, so the pictures never pass under the buttons standing there; 0 rises off screen.
    float leftClearance = 0.0f;
    // The share of the way the fade takes.
    static constexpr float kFadeShare = 0.2f;

  protected:
    void Awake() override;
    void Update() override;
    Vec2 StartPosition(bool randomPosition) override;
    Vec2 EndPosition() override;

  private:
    bool Fades() const { return direction == EDirection::Left && leftClearance > 0.0f; }
    Image* image_ = nullptr;
    float alpha_ = 1.0f;
};

class FinishAnimationBackgroundElement : public AAnimationBackgroundElement {
  public:
    bool upwards = true;

  protected:
    Vec2 StartPosition(bool randomPosition) override;
    Vec2 EndPosition() override;
};

class AAnimationBackground : public Component {
  public:
    std::string _elementTemplate;  // the name of a registered template
    float _delay = 20.0f;

    // Measures the enclosing canvas, forgets the pictures it had and starts sending them.
    virtual void StartAnimation();
    int elementCount() const { return static_cast<int>(_elements.size()); }
    // Seconds until the next picture sets off.
    float pause() const { return wait_; }

  protected:
    void Update() override;

    // Sets the picture up and sends it; answers the pause before the next one.
    virtual float Launch(AAnimationBackgroundElement* element) = 0;
    // Lays out pictures standing still, for a player who asked for less motion.
    virtual void LayOutStill() = 0;

    // The first idle picture, else a new one.
    AAnimationBackgroundElement* TakeElement();
    AAnimationBackgroundElement* MakeElement();
    bool Still() { return watch_.Still(); }

    Vec2 _sizeDelta;
    std::vector<Ref<AAnimationBackgroundElement>> _elements;

  private:
    MotionWatch watch_;
    float wait_ = 0.0f;
    bool running_ = false;
};

// The start screen's: runs from its own first frame.
class StartAnimationBackground : public AAnimationBackground {
  public:
    // Standing still: this many pictures, the lower part of the way up (the top of a screen
    // holds its buttons).
    static constexpr int kStillCount = 3;

    float _startDelay = 5.0f;
    float _addDelay = 0.5f;
    EDirection _curDirection = EDirection::Left;
    float _curDuration = 5.0f;
    // Passed to every picture (see StartAnimationBackgroundElement::leftClearance).
    float _leftClearance = 0.0f;

    void StartAnimation() override;

  protected:
    void Start() override;
    float Launch(AAnimationBackgroundElement* element) override;
    void LayOutStill() override;
};

// The result screen's: started by the AnimationBackgroundController.
class FinishAnimationBackground : public AAnimationBackground {
  public:
    float _changeScale = 0.5f;
    float _baseDurationMoveElement = 20.0f;
    float _changeDurationMoveElement = 5.0f;
    bool _upwards = true;
    bool _randomStart = false;
    int _countStartElement = 10;

    void StartAnimation() override;

  protected:
    float Launch(AAnimationBackgroundElement* element) override;
    void LayOutStill() override;

  private:
    void SetUp(AAnimationBackgroundElement* element);
};

class Image;

// The result screen's backgrounds: the winner's or the loser's one starts on the first frame,
// under a veil (`_panelImg`) that Show fades away over `_duration`.
class AnimationBackgroundController : public Component {
  public:
    Ref<FinishAnimationBackground> _win;
    Ref<FinishAnimationBackground> _lose;
    Ref<Image> _panelImg;
    float _duration = 5.0f;

    void Show();

  protected:
    void Start() override;
    void Update() override;

  private:
    float fadeClock_ = -1.0f;  // below 0: not fading
};

}  // namespace bw
