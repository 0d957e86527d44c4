// A keyframed animation: tracks that drive one property of the animator's object or of a child
// named by a relative path ("Head/Joy"; empty for the object itself), with linear interpolation
// between keys (the active flag steps: it takes the last key at or before the time). Before the
// first key a track holds the first value, after the last key the last one. Events call back
// when the playhead passes their time.
//
// Clips are built once and shared (std::shared_ptr<const AnimationClip>) by every animator
// whose controller uses them; evaluating one allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class Animator;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalScaleX,
    LocalScaleY,
    LocalRotationZ,  // degrees
    // The colour of the target's Graphic (Image, Text), or else of its SpriteRenderer.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    CanvasGroupAlpha,
    FillAmount,  // Image, or else SpriteRenderer
    Active,      // GameObject active: on when the value is 0.5 or more
};

struct Keyframe {
    float time = 0.0f;  // seconds
    float value = 0.0f;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Keyframe> keys;  // sorted by time

    float Evaluate(float time) const;
    // The same value, looking first between the keys `near` and `near + 1` (where the last
    // time fell: a playing clip moves on a little at a time) and leaving there where it fell.
    float Evaluate(float time, uint32_t& near) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::function<void(Animator&)> callback;
};

class AnimationClip {
  public:
    // A length of 0 means "up to the last key" (1 s when the clip has no keys).
    explicit AnimationClip(std::string name = {}, float length = 0.0f, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_ > 0.0f ? length_ : LastKeyTime(); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetLength(float length) { length_ = length; }

    AnimationClip& AddTrack(std::string path, AnimatedProperty property,
                            std::vector<Keyframe> keys);
    // Four tracks (r, g, b, a) from colour keys.
    AnimationClip& AddColorTrack(std::string path, std::vector<std::pair<float, Color>> keys);
    AnimationClip& AddEvent(float time, std::function<void(Animator&)> callback);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    float LastKeyTime() const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace bw
