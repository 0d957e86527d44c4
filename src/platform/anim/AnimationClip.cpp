#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace bw {

float AnimationTrack::Evaluate(float time) const {
    uint32_t near = 0;
    return Evaluate(time, near);
}

float AnimationTrack::Evaluate(float time, uint32_t& near) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    // A time that is not a number holds the last key, as a time past the end does (no key
    // comes after it, so the search below would run off the end).
    if (time >= keys.back().time || time != time) return keys.back().value;
    // The first key after `time`: the keys around the last time when they still hold it, else
    // a binary search (the clip's few keys make it cheap and allocation-free).
    size_t next = size_t{near} + 1;
    if (!(next < keys.size() && keys[next - 1].time <= time && time < keys[next].time)) {
        next = static_cast<size_t>(
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; }) -
            keys.begin());
        near = static_cast<uint32_t>(next - 1);
    }
    const Keyframe& b = keys[next];
    const Keyframe& a = keys[next - 1];
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    return span > 0.0f ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

float AnimationClip::LastKeyTime() const {
    float last = 0.0f;
    for (const AnimationTrack& t : tracks_)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const AnimationEvent& e : events_)
        last = std::max(last, e.time);
    return last > 0.0f ? last : 1.0f;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property,
                                       std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks_.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddColorTrack(std::string path,
                                            std::vector<std::pair<float, Color>> keys) {
    const AnimatedProperty channels[4] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG,
                                          AnimatedProperty::ColorB, AnimatedProperty::ColorA};
    for (int c = 0; c < 4; ++c) {
        std::vector<Keyframe> k;
        k.reserve(keys.size());
        for (const auto& [time, color] : keys) {
            const float v[4] = {color.r, color.g, color.b, color.a};
            k.push_back({time, v[c]});
        }
        AddTrack(path, channels[c], std::move(k));
    }
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Animator&)> callback) {
    events_.push_back({time, std::move(callback)});
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

}  // namespace bw
