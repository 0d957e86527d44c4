// Tweens: a value driven from where it is to a target over a duration, through an ease, with
// optional delay and loops; sequences that place tweens, intervals and callbacks on one
// timeline. Built through Tweens, they play from the next tween update (the frame they were
// built in counts) and, unless SetAutoKill(false), end themselves when done.
//
//   Tweens::LocalMoveY(t, 2.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::LocalMoveY(t, y - 0.1f, 0.03f)).Join(Tweens::ColorTo(sprite, red, 0.03f))
//    .Append(Tweens::LocalMoveY(t, y, 0.03f)).SetAutoKill(false).SetUpdate(true).Pause();
//   s.Restart();  // replays from the start, as often as needed
//
// Handles are weak: once a tween is killed (or ends), its handle reads as dead and every call
// on it does nothing. Each tween keeps a weak reference to its target object; when the target
// is destroyed the tween ends quietly, without touching it and without callbacks. A sequence
// takes the target of the first tween put in it, unless SetLink names another.
//
// Storage is pooled: building a tween may allocate (its callbacks, a sequence's list), playing
// one does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace bw {

class Engine;
class SpriteRenderer;
class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a tween
};

// The operations every handle has; Self is the handle type so that setters chain.
template <class Self>
class TweenApi {
  public:
    TweenId id() const { return id_; }
    bool IsActive() const;  // not killed
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds, delay included; with loops, -1 when they are infinite.
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;  // playhead, delay included
    int CompletedLoops() const;

    // Default ease: Tweens::defaultEase() for tweens, Linear for sequences. `overshoot` is for
    // the Back eases.
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // loops: 1 plays once, -1 forever. Yoyo plays every second loop backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    // true: advance on unscaled time (runs while the time scale is 0). Ignored inside a sequence.
    Self& SetUpdate(bool unscaledTime);
    // false: stays alive when complete, to be Restart()ed; Kill it when done with it.
    Self& SetAutoKill(bool autoKill);
    // The end value is added to the start value.
    Self& SetRelative(bool relative = true);
    // Ends quietly once `owner` is destroyed (in addition to the tween's own target).
    Self& SetLink(const Object* owner);

    Self& OnStart(std::function<void()> fn);         // first time it starts playing
    Self& OnUpdate(std::function<void()> fn);        // after each advance
    Self& OnStepComplete(std::function<void()> fn);  // end of each loop
    Self& OnComplete(std::function<void()> fn);      // end of the last loop
    Self& OnKill(std::function<void()> fn);          // when killed (not when its target died)

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values and playing again (including a complete, reusable one).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // To the end values at once, with the callbacks; killed after if auto-kill is on.
    void Complete();
    void Kill(bool complete = false);
    // Puts the playhead at `time` seconds (delay included) without callbacks.
    void Goto(float time, bool andPlay = false);

  protected:
    TweenApi() = default;
    explicit TweenApi(TweenId id) : id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    TweenId id_;
};

class Tween : public TweenApi<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenApi(id) {}
};

class Sequence : public TweenApi<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenApi(id) {}
    operator Tween() const { return Tween(id_); }  // NOLINT: a sequence nests like a tween

    // A tween or sequence joins at most one sequence, before the sequence starts playing.
    template <class T>
    Sequence& Append(const TweenApi<T>& t) {
        return Place(t.id(), Where::Append, 0.0f);
    }
    // Starts together with the last thing appended, joined or inserted.
    template <class T>
    Sequence& Join(const TweenApi<T>& t) {
        return Place(t.id(), Where::Join, 0.0f);
    }
    template <class T>
    Sequence& Insert(float atTime, const TweenApi<T>& t) {
        return Place(t.id(), Where::Insert, atTime);
    }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

  private:
    enum class Where { Append, Join, Insert };
    Sequence& Place(TweenId child, Where where, float atTime);
};

class Tweens {
  public:
    // World position, one world axis, local position, local axes.
    static Tween Move(Transform* t, Vec3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    // Local scale.
    static Tween Scale(Transform* t, Vec3 to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    // Euler angles in degrees, each component straight to its target (a turn about y of 180°
    // is a flip; z turns in the picture).
    static Tween Rotate(Transform* t, Vec3 toEuler, float duration);
    static Tween LocalRotate(Transform* t, Vec3 toEuler, float duration);
    // Moves to `to` in `count` hops whose tops reach `power` above the straight path.
    static Tween Jump(Transform* t, Vec3 to, float power, int count, float duration);
    static Tween LocalJump(Transform* t, Vec3 to, float power, int count, float duration);
    // Sprite size, colour (all four channels) and alpha alone.
    static Tween Size(SpriteRenderer* s, Vec2 to, float duration);
    static Tween ColorTo(SpriteRenderer* s, Color to, float duration);
    static Tween Fade(SpriteRenderer* s, float alpha, float duration);
    // Any value through a getter and a setter; `target`, if given, ends the tween when gone.
    static Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float to,
                         float duration, const Object* target = nullptr);
    static Tween ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                        float duration, const Object* target = nullptr);
    static Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                        float duration, const Object* target = nullptr);
    static Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration, const Object* target = nullptr);
    // Calls `fn` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
    static Sequence NewSequence();

    // Kills the top-level tweens whose target (or link) is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static int ActiveCount();  // alive, including paused and nested ones

    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);  // OutQuad unless changed

    // Advances every playing tween: scaled ones by `scaledDelta`, unscaled ones by
    // `unscaledDelta`. The engine's tween system calls it once per frame.
    static void Update(float scaledDelta, float unscaledDelta);
    // Grows the pool up front so that building tweens does not grow it later.
    static void Reserve(size_t count);
};

// Registers the tween update with the engine and clears tweens left from an earlier engine.
void InstallTweens(Engine& engine);

// Internal: what the handle templates call.
namespace tween_impl {
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
bool IsComplete(TweenId id);
float Duration(TweenId id, bool includeLoops);
float Elapsed(TweenId id);
int CompletedLoops(TweenId id);
void SetEase(TweenId id, Ease ease, float overshoot);
void SetLoops(TweenId id, int loops, LoopType type);
void SetDelay(TweenId id, float seconds);
void SetUpdate(TweenId id, bool unscaled);
void SetAutoKill(TweenId id, bool autoKill);
void SetRelative(TweenId id, bool relative);
void SetLink(TweenId id, const Object* owner);
enum class Callback { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenId id, Callback which, std::function<void()> fn);
void Play(TweenId id, bool play);
void TogglePause(TweenId id);
void Restart(TweenId id, bool includeDelay, bool play);
void Complete(TweenId id);
void Kill(TweenId id, bool complete);
void Goto(TweenId id, float time, bool andPlay);
}  // namespace tween_impl

template <class Self>
bool TweenApi<Self>::IsActive() const {
    return tween_impl::IsActive(id_);
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
    return tween_impl::IsPlaying(id_);
}
template <class Self>
bool TweenApi<Self>::IsComplete() const {
    return tween_impl::IsComplete(id_);
}
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
    return tween_impl::Duration(id_, includeLoops);
}
template <class Self>
float TweenApi<Self>::Elapsed() const {
    return tween_impl::Elapsed(id_);
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
    return tween_impl::CompletedLoops(id_);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshoot) {
    tween_impl::SetEase(id_, ease, overshoot);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
    tween_impl::SetLoops(id_, loops, type);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
    tween_impl::SetDelay(id_, seconds);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
    tween_impl::SetUpdate(id_, unscaledTime);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
    tween_impl::SetAutoKill(id_, autoKill);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
    tween_impl::SetRelative(id_, relative);
    return self();
}
template <class Self>
Self& TweenApi<Self>::SetLink(const Object* owner) {
    tween_impl::SetLink(id_, owner);
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnStart(std::function<void()> fn) {
    tween_impl::SetCallback(id_, tween_impl::Callback::Start, std::move(fn));
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> fn) {
    tween_impl::SetCallback(id_, tween_impl::Callback::Update, std::move(fn));
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> fn) {
    tween_impl::SetCallback(id_, tween_impl::Callback::StepComplete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> fn) {
    tween_impl::SetCallback(id_, tween_impl::Callback::Complete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> fn) {
    tween_impl::SetCallback(id_, tween_impl::Callback::Kill, std::move(fn));
    return self();
}
template <class Self>
void TweenApi<Self>::Play() {
    tween_impl::Play(id_, true);
}
template <class Self>
void TweenApi<Self>::Pause() {
    tween_impl::Play(id_, false);
}
template <class Self>
void TweenApi<Self>::TogglePause() {
    tween_impl::TogglePause(id_);
}
template <class Self>
void TweenApi<Self>::Restart(bool includeDelay) {
    tween_impl::Restart(id_, includeDelay, true);
}
template <class Self>
void TweenApi<Self>::Rewind() {
    tween_impl::Restart(id_, true, false);
}
template <class Self>
void TweenApi<Self>::Complete() {
    tween_impl::Complete(id_);
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
    tween_impl::Kill(id_, complete);
}
template <class Self>
void TweenApi<Self>::Goto(float time, bool andPlay) {
    tween_impl::Goto(id_, time, andPlay);
}

}  // namespace bw
