// Small decorative motions, each animating its own object by itself: a spin, a wiggle, a
// pop-in scale, a flip-book, and a palette of distinct colours. None of them touches the
// game's state; they run on their own clocks, step each frame without allocating.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Image;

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
    Vec3 recorded_{1.0f, 1.0f, 1.0f};
    float popClock_ = 0.0f;
    float clock_ = 0.0f;
};

// Flip-book on a UI image: the next sprite every `_delay` seconds, wrapping, or a random one.
// Enabling or disabling shows the first sprite; the place in the order is kept.
class ImageSprites : public Component {
  public:
    std::vector<std::string> _sprites;
    float _delay = 0.2f;
    bool _random = false;

    int current() const { return index_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ShowFirst();
    Image* image_ = nullptr;
    int index_ = 0;
    float clock_ = 0.0f;
};

}  // namespace bw
