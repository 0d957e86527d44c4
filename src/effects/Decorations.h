// Small decorative motions, each animating its own object by itself: a spin, a wiggle, a
// pop-in scale, back-and-forth moves, colour cycling, flip-books, pictures shown one by one,
// and a palette of distinct colours. None of them touches the game's state: they run on their
// own clocks, draw from the decorations' own random stream, step each frame without
// allocating, and stand still while the player asks for less motion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/MotionPreference.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace bw {

class Image;
class SpriteRenderer;

struct ColorHSV {
    // `count` fully saturated, full-value colours whose hues step by 0.3 from a random start.
    static std::vector<Color> GetColors(int count);
    static Color FromHue(float hue);
};

// One full turn about z per `_duration` seconds, linear, forever.
class Rotate : public Component {
  public:
    float _duration = 2.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    float startAngle_ = 0.0f;
    float clock_ = 0.0f;
};

// From the object's angle to angle + `_angel` about z and back, forever, in-out cubic.
class Wiggle : public Component {
  public:
    float _duration = 2.0f;  // one way
    float _angel = 30.0f;
    bool _randomize = false;  // each of duration and angle moves by up to ±50 % first

  protected:
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    float startAngle_ = 0.0f;
    float clock_ = 0.0f;
};

// Pops in from (`_startScale`, `_startScale`) to the object's own scale over `_duration`;
// with `_loop` it keeps going back and forth.
class Scaler : public Component {
  public:
    float _startScale = 0.2f;
    float _duration = 2.0f;
    bool _loop = false;
    bool _setUpdate = false;  // runs on unscaled time

  protected:
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    Vec3 target_{1.0f, 1.0f, 1.0f};
    float clock_ = 0.0f;
    bool running_ = false;
};

// A button that pops in from `_startScale` over `_duration`, then breathes: every frame its
// scale is the recorded scale times the curve's value at its own clock, which restarts each
// `_curveTime` seconds. The curve is a few (time, value) keys, straight between them.
class ButtonCurveAnimation : public Component {
  public:
    struct Key {
        float time;
        float value;
    };
    float _startScale = 0.2f;
    float _duration = 2.0f;
    std::vector<Key> _animCurve{{0.0f, 1.0f}, {0.5f, 1.06f}, {1.0f, 1.0f}};
    float _curveTime = 1.0f;

    float Evaluate(float time) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    Vec3 recorded_{1.0f, 1.0f, 1.0f};
    float popClock_ = 0.0f;
    float clock_ = 0.0f;
};

// Flip-book: the next sprite every `_delay` seconds, wrapping, or a random one. Enabling or
// disabling shows the first sprite; the place in the order is kept. The kinds below say what
// shows the sprite.
class FlipBook : public Component {
  public:
    std::vector<std::string> _sprites;
    float _delay = 0.2f;
    bool _random = false;

    int current() const { return index_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Whether something shows the sprites, the sprite it shows, and showing another.
    virtual bool HasTarget() const = 0;
    virtual std::string_view Shown() const = 0;
    virtual void Show(const std::string& sprite) = 0;

  private:
    void ShowFirst();
    MotionWatch watch_;
    int index_ = 0;
    float clock_ = 0.0f;
};

// The flip-book on a UI image.
class ImageSprites : public FlipBook {
  protected:
    void Awake() override;
    bool HasTarget() const override { return image_ != nullptr; }
    std::string_view Shown() const override;
    void Show(const std::string& sprite) override;

  private:
    Image* image_ = nullptr;
};

// The same flip-book on a sprite renderer.
class SpriteRendererSprites : public FlipBook {
  protected:
    void Awake() override;
    bool HasTarget() const override { return sprite_ != nullptr; }
    std::string_view Shown() const override;
    void Show(const std::string& sprite) override;

  private:
    SpriteRenderer* sprite_ = nullptr;
};

// Back and forth between where a thing stands and that place plus an offset, per axis, one way
// per duration, through an ease. An axis with an offset under 0.01 stays put.
struct AxisSwing {
    float offset = 0.0f;
    float duration = 2.0f;
    // Where along the swing the axis is after `clock` seconds: 0 at home, 1 at home + offset.
    float At(float clock, Ease ease) const;
    bool Moves() const;
};

// Moves its object's local position back and forth; removes itself when neither offset is
// at least 0.01. With `_randomize` both durations and both offsets first change by up to ±50 %.
class Move : public Component {
  public:
    float _durationX = 2.0f;
    float _durationY = 2.0f;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    bool _randomize = false;
    Ease _ease = Ease::InOutSine;

  protected:
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    Vec3 home_;
    float clock_ = 0.0f;
    bool removed_ = false;
};

// Moves a UI picture's anchored position back and forth. An axis whose duration is 0 or less
// jumps between its two ends every frame it would have moved: such a swing has no length.
class MoveImage : public Component {
  public:
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    float _durationX = 2.0f;
    float _durationY = 2.0f;
    Ease _ease = Ease::InOutSine;

  protected:
    void Start() override;
    void Update() override;

  private:
    MotionWatch watch_;
    Vec2 home_;
    float clock_ = 0.0f;
};

// Fades a sprite renderer's colour endlessly from one of `_colors` to the next in order (or a
// random one) over `_duration` each; every colour's alpha is `_transparency`.
class Colors : public Component {
  public:
    std::vector<Color> _colors;
    float _duration = 2.0f;
    bool _random = false;
    float _transparency = 1.0f;

    int current() const { return from_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    int Next() const;
    MotionWatch watch_;
    SpriteRenderer* sprite_ = nullptr;
    int from_ = 0;
    int to_ = 0;
    float clock_ = 0.0f;
};

// Every image below it (hidden ones too) gets a colour of the palette and is hidden when it is
// created; from its first frame they come back one at a time in a random order, one at once and
// one more every `_delaySecond`, until all are shown. Disabling stops the showing.
class ImagesShower : public Component {
  public:
    float _delaySecond = 0.2f;

    int shown() const { return next_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ShowNext();
    MotionWatch watch_;
    std::vector<Ref<Image>> images_;  // in the order they will show
    int next_ = 0;
    float clock_ = 0.0f;
    bool running_ = false;
};

}  // namespace bw
