/*
 * Runs the tweens: each is a slot in one shared pool, named by an index and a generation so that
 * an old handle finds nothing. Update advances the playhead of the top-level tweens and calls
 * Render, which works out the loop and the fraction within it, then either writes the value
 * through Apply or moves a sequence's children, which are rendered in turn. Callbacks may kill or
 * build tweens at nearly any point, so code that has run one checks the generation before going
 * on. Dead slots return to the free list only in CompactNow, never during an update pass. Nothing
 * here takes a lock.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectReleases.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {

// Read and Write switch on the kind, and the builder's component count must match what they use:
// three for whole vectors, one for a single axis or alpha, two for Size, four for Color.
enum class Kind : uint8_t {
    Sequence,
    Interval,  // nothing to drive: delayed calls
    Move,
    MoveX,
    MoveY,
    LocalMove,
    LocalMoveX,
    LocalMoveY,
    Scale,
    ScaleX,
    ScaleY,
    Rotate,
    LocalRotate,
    Jump,
    LocalJump,
    Size,
    Color,
    Fade,
    Generic,  // getter and setter of 1 to 4 floats
};

// Doubles as the mark of a callback in Item::child, where there is no child slot to name.
constexpr uint32_t kNoParent = 0xffffffffu;

// One entry on a sequence's timeline. `start` is in seconds after the sequence's own delay, and
// `length` is fixed when the tween is placed.
struct Item {
    float start = 0.0f;
    float length = 0.0f;         // the child's whole duration, delay and loops included
    uint32_t child = kNoParent;  // kNoParent: a callback
    std::function<void()> callback;
};

// The whole state of one tween or sequence. Slots are reused, so Allocate resets everything but
// the generation and the capacity of `items`.
struct Slot {
    // Never 0, because Find takes a generation of 0 as a handle to nothing.
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Interval;
    bool playing = true;
    // Set at the first render past the delay and never cleared by a rewind, so the start value is
    // read once.
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool targetDead = false;     // nested: its target is gone, it no longer drives anything
    bool pooled = false;         // dead and in the free list
    bool targetAdopted = false;  // a sequence's target, taken from its first tween
    uint32_t parent = kNoParent;

    float delay = 0.0f;
    float duration = 0.0f;  // one loop
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;

    double elapsed = 0.0;    // top-level playhead, delay included
    // -1 means not rendered yet or rewound. For a tween inside a sequence this is its only
    // playhead, as `elapsed` does not advance there.
    double lastTime = -1.0;  // last rendered time
    int completedLoops = 0;

    bool hasTarget = false;
    ObjectId target;
    bool hasLink = false;
    ObjectId link;
    Transform* transform = nullptr;
    SpriteRenderer* sprite = nullptr;
    int components = 1;
    // Read from the target by Startup, not when the tween is built.
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    // The height of each hop above the straight path, reached halfway through the hop.
    float power = 0.0f;
    int hops = 1;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;

    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;

    // Sequences.
    std::vector<Item> items;
    float lastPlaced = 0.0f;  // start of the last thing placed, for Join
    double seqPos = -1.0;     // children's playhead; -1 is before the start
    // The loop the children currently stand in; Render compares it with the new loop to notice a
    // change.
    int seqLoop = 0;
};

struct Pool {
    // A deque keeps slot references stable while callbacks build more tweens.
    std::deque<Slot> slots;
    std::vector<uint32_t> free;
    std::vector<uint32_t> active;  // top-level tweens, in build order
    std::vector<uint32_t> scratch;
    Ease defaultEase = Ease::OutQuad;
    bool updating = false;
    bool dirty = false;  // active holds dead or nested entries
    // The release count at which every top-level tween's target and link were last seen alive;
    // while it stands, no target can have gone and the update skips the lookups.
    uint64_t checkedReleases = ~uint64_t{0};
    // Positions in `active` of the tweens that were playing and not complete after the last
    // pass; stale once any tween starts, stops, completes, is built or goes away.
    std::vector<uint32_t> moving;
    bool movingStale = true;
};

Pool& P() {
    static Pool* pool = new Pool();  // never destroyed: tweens may be killed during teardown
    return *pool;
}

// These two setters mark the moving list stale. Assigning `complete` or `playing` directly on a
// live slot could leave Update skipping a tween that should move, or visiting one that should not.
void SetComplete(Slot& s, bool complete) {
    if (s.complete == complete) return;
    s.complete = complete;
    P().movingStale = true;
}
void SetPlaying(Slot& s, bool playing) {
    if (s.playing == playing) return;
    s.playing = playing;
    P().movingStale = true;
}

// Turns a handle into its slot, or null when the tween is dead or the slot now serves another one.
// The generation check is what makes a kept handle harmless after reuse.
Slot* Find(TweenId id) {
    Pool& p = P();
    if (id.generation == 0 || id.index >= p.slots.size()) return nullptr;
    Slot& s = p.slots[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

// Either object is enough to end the tween. With neither a target nor a link this is never true,
// so such a tween runs until it completes or is killed.
bool TargetGone(const Slot& s) {
    return (s.hasTarget && !ObjectRegistry::IsLive(s.target)) ||
           (s.hasLink && !ObjectRegistry::IsLive(s.link));
}

// A delay of 0.5, a duration of 2 and 3 loops give 6.5: the delay counts once, before the first
// loop.
float FullLength(const Slot& s) {
    const int loops = s.loops < 0 ? 1 : s.loops;  // infinite loops nest as one
    return s.delay + s.duration * static_cast<float>(loops);
}

// Reads the driven value into `out`.
void Read(Slot& s, float* out) {
    // Fills as many floats as the tween has components; single-axis kinds and Fade use out[0]
    // only.
    switch (s.kind) {
        case Kind::Move:
        case Kind::Jump: {
            const Vec3 v = s.transform->position();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            break;
        }
        case Kind::MoveX:
            out[0] = s.transform->position().x;
            break;
        case Kind::MoveY:
            out[0] = s.transform->position().y;
            break;
        case Kind::LocalMove:
        case Kind::LocalJump: {
            const Vec3 v = s.transform->localPosition();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            break;
        }
        case Kind::LocalMoveX:
            out[0] = s.transform->localPosition().x;
            break;
        case Kind::LocalMoveY:
            out[0] = s.transform->localPosition().y;
            break;
        case Kind::Scale: {
            const Vec3 v = s.transform->localScale();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            break;
        }
        case Kind::ScaleX:
            out[0] = s.transform->localScale().x;
            break;
        case Kind::ScaleY:
            out[0] = s.transform->localScale().y;
            break;
        case Kind::Rotate: {
            const Vec3 v = s.transform->eulerAngles();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            break;
        }
        case Kind::LocalRotate: {
            const Vec3 v = s.transform->localEulerAngles();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            break;
        }
        case Kind::Size:
            out[0] = s.sprite->size.x, out[1] = s.sprite->size.y;
            break;
        case Kind::Color: {
            const bw::Color c = s.sprite->color;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            break;
        }
        case Kind::Fade:
            out[0] = s.sprite->color.a;
            break;
        case Kind::Generic:
            s.get(out);
            break;
        case Kind::Sequence:
        case Kind::Interval:
            break;
    }
}

void Write(Slot& s, const float* v) {
    Transform* t = s.transform;
    switch (s.kind) {
        case Kind::Move:
        case Kind::Jump:
            t->SetPosition({v[0], v[1], v[2]});
            break;
        case Kind::MoveX: {
            // The vector is read afresh and one axis replaced, so a MoveX and a MoveY can drive
            // the same transform together. The other single-axis kinds work the same way.
            Vec3 p = t->position();
            p.x = v[0];
            t->SetPosition(p);
            break;
        }
        case Kind::MoveY: {
            Vec3 p = t->position();
            p.y = v[0];
            t->SetPosition(p);
            break;
        }
        case Kind::LocalMove:
        case Kind::LocalJump:
            t->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Kind::LocalMoveX: {
            Vec3 p = t->localPosition();
            p.x = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case Kind::LocalMoveY: {
            Vec3 p = t->localPosition();
            p.y = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case Kind::Scale:
            t->SetLocalScale({v[0], v[1], v[2]});
            break;
        case Kind::ScaleX: {
            Vec3 p = t->localScale();
            p.x = v[0];
            t->SetLocalScale(p);
            break;
        }
        case Kind::ScaleY: {
            Vec3 p = t->localScale();
            p.y = v[0];
            t->SetLocalScale(p);
            break;
        }
        case Kind::Rotate:
            t->SetEulerAngles({v[0], v[1], v[2]});
            break;
        case Kind::LocalRotate:
            t->SetLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Kind::Size:
            s.sprite->size = {v[0], v[1]};
            break;
        case Kind::Color:
            s.sprite->color = {v[0], v[1], v[2], v[3]};
            break;
        case Kind::Fade:
            // Only the alpha is touched, which leaves the other channels free for other code to
            // change.
            s.sprite->color.a = v[0];
            break;
        case Kind::Generic:
            s.set(v);
            break;
        case Kind::Sequence:
        case Kind::Interval:
            break;
    }
}

// Drives the value at loop fraction f (0..1, after yoyo).
void Apply(Slot& s, float f) {
    // Must come before any write: once the target is gone, the stored transform or sprite pointer
    // may no longer be used.
    if (s.kind == Kind::Interval || s.targetDead) return;
    const float e = Evaluate(s.ease, f, s.overshoot);
    float v[4];
    // Back and Elastic take `e` outside 0..1, which carries the value past `from` or `to` for a
    // while.
    for (int i = 0; i < s.components; ++i)
        v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
    if (s.kind == Kind::Jump || s.kind == Kind::LocalJump) {
        // Each hop is a parabola over the eased path: 4·power·h·(1 − h) for h in 0..1.
        const float k = e * static_cast<float>(s.hops);
        // The fraction within the current hop. With 2 hops, e = 0.25 gives k = 0.5 and h = 0.5,
        // the top of the first hop; e = 1 gives h = 0, so the path ends exactly on the target.
        const float h = k - std::floor(k);
        v[1] += 4.0f * s.power * h * (1.0f - h);
    }
    Write(s, v);
}

// Calls a callback and reports whether the tween is still the same live tween afterwards.
// The callback is moved out while it runs (a move does not allocate), so it may kill its tween
// or set a new callback in its place.
bool Call(std::function<void()>& field, const Slot& s, uint32_t generation) {
    if (!field) return true;
    std::function<void()> running = std::move(field);
    field = nullptr;
    running();
    // Tested before `field` is touched again: killing a sequence clears its items, and an item's
    // callback, the very object `field` refers to, goes with them.
    if (!s.alive || s.generation != generation) return false;
    // Put back for the next loop or replay, unless the callback has set another in its place.
    if (!field) field = std::move(running);
    return true;
}

void Render(Slot& s, double time, bool fire);

void RewindChildren(Slot& seq);

// Start values back and the playhead before the start, so that time-0 callbacks fire again.
void RewindSlot(Slot& s) {
    if (s.kind == Kind::Sequence)
        RewindChildren(s);
    else if (s.started && !s.targetDead)
        Render(s, 0.0, false);
    // `started` stays set, so a replay keeps the first start value and does not fire onStart
    // again.
    s.lastTime = -1.0;
    s.completedLoops = 0;
    SetComplete(s, false);
}

void RewindChildren(Slot& seq) {
    Pool& p = P();
    // In reverse, so that where two children drive one value the earliest start value wins.
    for (size_t i = seq.items.size(); i-- > 0;) {
        const Item& it = seq.items[i];
        if (it.child == kNoParent) continue;
        Slot& c = p.slots[it.child];
        if (c.alive) RewindSlot(c);
    }
    // Before 0 rather than at 0, so that the next move forwards crosses callbacks placed at time
    // 0.
    seq.seqPos = -1.0;
    seq.seqLoop = 0;
}

// Moves a sequence's children from one point of its timeline to another, in order forwards
// and in reverse order backwards, touching only the children whose span the move crosses.
bool MoveChildren(Slot& seq, double from, double to, bool fire) {
    Pool& p = P();
    // Kept to recognise the sequence after each callback, which may have killed it.
    const uint32_t generation = seq.generation;
    if (to >= from) {
        for (size_t i = 0; i < seq.items.size(); ++i) {
            const Item& it = seq.items[i];
            if (it.child == kNoParent) {
                // The start of the move is left out and its end included, so a callback fires
                // once: moving from -1 to 0 fires one placed at 0, and moving from 0 to 0.1 does
                // not fire it again.
                if (fire && from < it.start && it.start <= to &&
                    !Call(seq.items[i].callback, seq, generation))
                    return false;
                continue;
            }
            // Skips children that the move does not touch. One that ended during the move is still
            // rendered, so it lands on its end value.
            if (to < it.start || from > it.start + it.length) continue;
            Slot& c = p.slots[it.child];
            // Time is cut to the child's own length: for a child at 1 with length 2, a playhead at
            // 3.5 renders it at 2, its end.
            if (c.alive) Render(c, std::min(to - it.start, static_cast<double>(it.length)), fire);
            // The child's callbacks may have killed the sequence, and then `items` is already
            // empty.
            if (!seq.alive || seq.generation != generation) return false;
        }
    } else {
        for (size_t i = seq.items.size(); i-- > 0;) {
            const Item& it = seq.items[i];
            if (it.child == kNoParent) continue;  // callbacks fire going forwards only
            if (to > it.start + it.length || from < it.start) continue;
            Slot& c = p.slots[it.child];
            // Held at 0 once the playhead is before the child, which puts its start value back.
            // Callbacks stay quiet on the way back, those of the children included.
            if (c.alive) Render(c, std::max(to - it.start, 0.0), false);
        }
    }
    return true;
}

// Runs at the first render past the delay. Reading the start value this late lets a tween in a
// sequence carry on from where the one before it left the object.
void Startup(Slot& s) {
    s.started = true;
    if (s.kind == Kind::Sequence || s.kind == Kind::Interval) return;
    // The target can go during the delay or an earlier part of a sequence; the tween then keeps
    // its place in time but drives nothing.
    if (TargetGone(s)) {
        s.targetDead = true;
        return;
    }
    Read(s, s.from);
    // Turns an offset into an end value, once: from 3 with an offset of 2, `to` becomes 5.
    if (s.relative)
        for (int i = 0; i < s.components; ++i)
            s.to[i] += s.from[i];
}

// Renders the tween at `time` seconds of its own timeline (delay included). Callbacks fire
// only when `fire` is set and the playhead moves forwards.
void Render(Slot& s, double time, bool fire) {
    const uint32_t generation = s.generation;
    if (time < 0.0) time = 0.0;
    if (s.kind == Kind::Sequence && time < s.lastTime) {
        // Back in time: rewind everything, then play forwards quietly to the new point.
        RewindSlot(s);
        fire = false;
    }
    // Still within the delay. A tween that has already played and is moved back here shows its
    // start value again; one that has not started leaves the object alone.
    if (time < s.delay) {
        if (s.started) {
            if (s.kind == Kind::Sequence)
                RewindChildren(s);
            else if (!TargetGone(s))
                Apply(s, 0.0f);
        }
        s.completedLoops = 0;
        SetComplete(s, false);
        s.lastTime = time;
        return;
    }
    if (!s.started) {
        Startup(s);
        // Called after the start value is read, so a change that onStart makes to the object does
        // not alter where the tween begins.
        if (fire && !Call(s.onStart, s, generation)) return;
    }
    // Looked at on each render, because a nested tween's target can go while the sequence itself
    // lives on.
    if (s.kind != Kind::Sequence && s.kind != Kind::Interval && !s.targetDead && TargetGone(s))
        s.targetDead = true;

    const double t = time - s.delay;
    int k = 0;
    double pos = 0.0;
    bool done = false;
    const bool infinite = s.loops < 0;
    // With no length there is nothing to divide by: a finite tween goes straight to the end of its
    // last loop, while an endless one stays at fraction 1 and never completes.
    if (s.duration <= 0.0f) {
        k = infinite ? 0 : s.loops - 1;
        pos = 0.0;
        done = !infinite;
    } else {
        // With a duration of 2 and 3 loops, t = 5 is loop 2 at position 1.
        k = static_cast<int>(std::floor(t / s.duration));
        pos = t - static_cast<double>(k) * s.duration;
        // The exact end belongs to the last loop, not to a new one: with a duration of 2 and 3
        // loops, t = 6 gives k = 3 and is pulled back to loop 2 at position 2. Otherwise the tween
        // would finish on its start value.
        if (!infinite && k >= s.loops) {
            k = s.loops - 1;
            pos = s.duration;
            done = true;
        }
    }
    // Odd loops run backwards, so a yoyo with an even number of loops ends where it began.
    const bool reversed = s.loopType == LoopType::Yoyo && (k % 2) == 1;
    float f = s.duration > 0.0f ? static_cast<float>(pos / s.duration) : 1.0f;
    if (reversed) f = 1.0f - f;

    if (s.kind == Kind::Sequence) {
        const double length = s.duration;
        // The playhead has entered another loop since the last render.
        if (k != s.seqLoop) {
            // Finish the loop we were in, then begin the new one.
            const bool wasReversed = s.loopType == LoopType::Yoyo && (s.seqLoop % 2) == 1;
            const double end = wasReversed ? 0.0 : length;
            // Carries the children to the end of the old loop first, so that callbacks still ahead
            // of them in it are fired.
            if (!MoveChildren(s, s.seqPos, end, fire)) return;
            s.seqPos = end;
            // A restart puts the start values back and `seqPos` before 0. A yoyo leaves the
            // children at the end they reached and moves back from there.
            if (s.loopType == LoopType::Restart) RewindChildren(s);
            s.seqLoop = k;
        }
        // A sequence's ease bends its whole playhead, on top of each child's own ease. The clamp
        // stops Back or Elastic from leaving the timeline.
        const double target =
            std::clamp(static_cast<double>(Evaluate(s.ease, f, s.overshoot)) * length, 0.0, length);
        if (!MoveChildren(s, s.seqPos, target, fire)) return;
        s.seqPos = target;
    } else {
        Apply(s, f);
    }

    const int nowCompleted = done ? s.loops : k;
    s.lastTime = time;
    // A quiet render, as from Goto, brings the counters up to date without calling anything.
    if (!fire) {
        s.completedLoops = nowCompleted;
        SetComplete(s, done);
        return;
    }
    // One onStep for each loop finished, even when a long frame crosses several: going from 1
    // completed loop to 3 calls it twice.
    while (s.completedLoops < nowCompleted) {
        ++s.completedLoops;
        if (!Call(s.onStep, s, generation)) return;
    }
    // Brings the count down as well, when the time has moved back.
    s.completedLoops = nowCompleted;
    if (!Call(s.onUpdate, s, generation)) return;
    // Marked before the call, so onComplete already sees the tween as complete. A later render at
    // the end finds the mark and does not call it again.
    if (done && !s.complete) {
        SetComplete(s, true);
        if (!Call(s.onComplete, s, generation)) return;
    }
    SetComplete(s, done);
}

void Release(Slot& s) {
    // The generation moves on at once, so every handle reads as dead.
    Pool& p = P();
    s.alive = false;
    // Skips 0 when the counter wraps, as that value means no tween.
    if (++s.generation == 0) s.generation = 1;
    // Children go with their sequence and without their onKill, since nothing else would update or
    // free them.
    for (const Item& it : s.items)
        if (it.child != kNoParent && p.slots[it.child].alive) Release(p.slots[it.child]);
    s.items.clear();
    s.get = nullptr;
    s.set = nullptr;
    s.onStart = s.onUpdate = s.onStep = s.onComplete = s.onKill = nullptr;
    // The slot is not put in the free list here: CompactNow does that once no pass is walking the
    // list.
    p.dirty = true;
}

// Ends one tween, first taking it to its end when `complete` is set. It may return early because a
// callback has already killed the tween, and then there is nothing left to release.
void KillSlot(Slot& s, bool complete, bool callbacks) {
    if (!s.alive) return;
    const uint32_t generation = s.generation;
    if (complete && !s.complete) {
        double end = FullLength(s);
        // An endless tween stops at the end of the loop it is in: with a duration of 2, no delay
        // and 3 loops done, the end is 8. The loop count becomes 4 for this render so that Render
        // treats it as done.
        if (s.loops < 0) end = s.delay + s.duration * (s.completedLoops + 1);
        const int loops = s.loops;
        if (loops < 0) s.loops = s.completedLoops + 1;
        Render(s, end, callbacks);
        if (!s.alive || s.generation != generation) return;
        s.loops = loops;
    }
    if (callbacks && s.onKill) {
        // Moved out first, so an onKill that kills the same tween again does not run twice.
        const std::function<void()> fn = std::move(s.onKill);
        s.onKill = nullptr;
        fn();
        if (!s.alive || s.generation != generation) return;
    }
    Release(s);
}

// Hands out a free slot, or adds one at the end, and lists it as top-level. Placing the tween in a
// sequence takes it off that list later.
uint32_t Allocate() {
    Pool& p = P();
    uint32_t index;
    if (!p.free.empty()) {
        index = p.free.back();
        p.free.pop_back();
    } else {
        index = static_cast<uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    Slot& s = p.slots[index];
    // Carried over the reset: starting again at 1 could make an old handle match the new tween.
    const uint32_t generation = s.generation;
    std::vector<Item> keep = std::move(s.items);  // keep the capacity
    keep.clear();
    s = Slot{};
    s.generation = generation;
    s.items = std::move(keep);
    s.alive = true;
    s.ease = p.defaultEase;
    p.active.push_back(index);
    p.movingStale = true;
    return index;
}

// Drops dead and nested entries from the top-level list and frees dead slots for reuse. Callers go
// through Compact, which holds it back during a pass.
void CompactNow(Pool& p) {
    p.dirty = false;
    p.movingStale = true;  // positions in the list shift
    std::erase_if(p.active, [&](uint32_t i) {
        const Slot& s = p.slots[i];
        return !s.alive || s.parent != kNoParent;
    });
    // Slots die only between compactions, so none is reused while a pass still walks it.
    for (uint32_t i = 0; i < p.slots.size(); ++i) {
        Slot& s = p.slots[i];
        // `pooled` keeps a slot from entering the free list twice, which would give one slot to
        // two tweens.
        if (s.alive || s.pooled) continue;
        s.pooled = true;
        p.free.push_back(i);
    }
}

// Most calls find nothing to drop: the check stays in line and the pass out of it.
inline void Compact(Pool& p) {
    if (p.dirty && !p.updating) CompactNow(p);
}
inline void Compact() {
    Compact(P());
}

// The base of every builder. Nothing is read from the target yet, so delay, loops and ease can
// still be set before the first update.
TweenId Make(Kind kind, int components, float duration, const Object* target) {
    const uint32_t index = Allocate();
    Slot& s = P().slots[index];
    s.kind = kind;
    s.components = components;
    // A negative duration counts as 0, so the tween ends at its first render.
    s.duration = std::max(duration, 0.0f);
    if (target) {
        s.hasTarget = true;
        s.target = target->Id();
    }
    return {index, s.generation};
}

TweenId MakeTransform(Kind kind, Transform* t, int components, const float* to, float duration) {
    if (!t) return {};
    // The target is the game object, not the transform: Tweens::Kill finds this tween by the game
    // object's id.
    const TweenId id = Make(kind, components, duration, t->gameObject());
    Slot& s = P().slots[id.index];
    s.transform = t;
    for (int i = 0; i < components; ++i)
        s.to[i] = to[i];
    return id;
}

TweenId MakeSprite(Kind kind, SpriteRenderer* sprite, int components, const float* to,
                   float duration) {
    if (!sprite) return {};
    // Here the target is the renderer itself, so Tweens::Kill needs the sprite and not its game
    // object, unless SetLink names that too.
    const TweenId id = Make(kind, components, duration, sprite);
    Slot& s = P().slots[id.index];
    s.sprite = sprite;
    for (int i = 0; i < components; ++i)
        s.to[i] = to[i];
    return id;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handle operations

namespace tween_impl {

// A completed tween whose auto-kill is off still counts as active until it is killed.
bool IsActive(TweenId id) {
    return Find(id) != nullptr;
}
bool IsPlaying(TweenId id) {
    const Slot* s = Find(id);
    return s && s->playing && !s->complete;
}
bool IsComplete(TweenId id) {
    const Slot* s = Find(id);
    return s && s->complete;
}
float Duration(TweenId id, bool includeLoops) {
    const Slot* s = Find(id);
    if (!s) return 0.0f;
    if (!includeLoops) return s->delay + s->duration;
    // -1 stands for an endless tween, which has no full length.
    if (s->loops < 0) return -1.0f;
    return FullLength(*s);
}
float Elapsed(TweenId id) {
    const Slot* s = Find(id);
    // A nested tween has no playhead of its own, so the last rendered time is used, with -1 shown
    // as 0.
    return s ? static_cast<float>(s->parent == kNoParent ? s->elapsed : std::max(s->lastTime, 0.0))
             : 0.0f;
}
int CompletedLoops(TweenId id) {
    const Slot* s = Find(id);
    return s ? s->completedLoops : 0;
}
void SetEase(TweenId id, Ease ease, float overshoot) {
    if (Slot* s = Find(id)) {
        s->ease = ease;
        s->overshoot = overshoot;
    }
}
void SetLoops(TweenId id, int loops, LoopType type) {
    if (Slot* s = Find(id)) {
        // The sequence stored the child's length when it was placed, so a change now would no
        // longer fit the timeline. SetDelay refuses for the same reason.
        if (s->parent != kNoParent) {
            Log::Warning("Tween: loops cannot change once the tween is in a sequence");
            return;
        }
        // Any negative count means endless, and 0 becomes 1.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
}
void SetDelay(TweenId id, float seconds) {
    if (Slot* s = Find(id)) {
        if (s->parent != kNoParent) {
            Log::Warning("Tween: the delay cannot change once the tween is in a sequence");
            return;
        }
        s->delay = std::max(seconds, 0.0f);
    }
}
// Only the top-level tween's choice matters: a child is given its time by the sequence.
void SetUpdate(TweenId id, bool unscaled) {
    if (Slot* s = Find(id)) s->unscaled = unscaled;
}
void SetAutoKill(TweenId id, bool autoKill) {
    if (Slot* s = Find(id)) s->autoKill = autoKill;
}
// Has an effect only before the tween starts, as Startup adds the start value just once.
void SetRelative(TweenId id, bool relative) {
    if (Slot* s = Find(id)) s->relative = relative;
}
void SetLink(TweenId id, const Object* owner) {
    if (Slot* s = Find(id)) {
        // Passing null removes the link.
        s->hasLink = owner != nullptr;
        s->link = owner ? owner->Id() : ObjectId{};
        if (s->targetAdopted) {
            // A named link replaces the target a sequence took from its first tween.
            s->hasTarget = false;
            s->targetAdopted = false;
        }
    }
}
void SetCallback(TweenId id, Callback which, std::function<void()> fn) {
    Slot* s = Find(id);
    if (!s) return;
    switch (which) {
        case Callback::Start:
            s->onStart = std::move(fn);
            break;
        case Callback::Update:
            s->onUpdate = std::move(fn);
            break;
        case Callback::StepComplete:
            s->onStep = std::move(fn);
            break;
        case Callback::Complete:
            s->onComplete = std::move(fn);
            break;
        case Callback::Kill:
            s->onKill = std::move(fn);
            break;
    }
}

namespace {
// Find for operations that move or end a tween. A nested one is refused, since its sequence sets
// its time at each render and would undo the change.
Slot* TopLevel(TweenId id, const char* what) {
    Slot* s = Find(id);
    if (s && s->parent != kNoParent) {
        Log::Warning(std::string("Tween: ") + what + " is for the sequence, not a tween inside it");
        return nullptr;
    }
    return s;
}
}  // namespace

void Play(TweenId id, bool play) {
    if (Slot* s = TopLevel(id, "Play/Pause")) SetPlaying(*s, play);
}
void TogglePause(TweenId id) {
    if (Slot* s = TopLevel(id, "TogglePause")) SetPlaying(*s, !s->playing);
}
void Restart(TweenId id, bool includeDelay, bool play) {
    Slot* s = TopLevel(id, "Restart");
    if (!s) return;
    if (TargetGone(*s)) {
        KillSlot(*s, false, false);
        return;
    }
    RewindSlot(*s);
    // Without the delay the playhead begins right at its end, so the next update already drives
    // the value.
    s->elapsed = includeDelay ? 0.0 : s->delay;
    SetPlaying(*s, play);
}
// Jumps to the end with callbacks, then kills the tween only if auto-kill is on. As in KillSlot,
// an endless tween finishes the loop it is in.
void Complete(TweenId id) {
    Slot* s = TopLevel(id, "Complete");
    if (!s || s->complete) return;
    if (TargetGone(*s)) {
        KillSlot(*s, false, false);
        return;
    }
    const uint32_t generation = s->generation;
    double end = FullLength(*s);
    const int loops = s->loops;
    if (loops < 0) {
        end = s->delay + s->duration * (s->completedLoops + 1);
        s->loops = s->completedLoops + 1;
    }
    s->elapsed = end;
    Render(*s, end, true);
    if (!s->alive || s->generation != generation) return;
    // The real loop count comes back, so an endless tween that is kept alive can be restarted as
    // endless.
    s->loops = loops;
    SetComplete(*s, true);
    if (s->autoKill) KillSlot(*s, false, true);
}
void Kill(TweenId id, bool complete) {
    Slot* s = TopLevel(id, "Kill");
    if (!s) return;
    // With the target gone, the tween is neither completed nor are its callbacks run, since they
    // may use the dead object.
    KillSlot(*s, complete && !TargetGone(*s), !TargetGone(*s));
    Compact();
}
void Goto(TweenId id, float time, bool andPlay) {
    Slot* s = TopLevel(id, "Goto");
    if (!s) return;
    if (TargetGone(*s)) {
        KillSlot(*s, false, false);
        return;
    }
    // `time` counts the delay. The render is quiet, so neither the tween nor its children call
    // back, even for parts that are jumped over.
    s->elapsed = std::max(0.0f, time);
    Render(*s, s->elapsed, false);
    if (andPlay) SetPlaying(*s, true);
}

}  // namespace tween_impl

// ---------------------------------------------------------------------------------------------
// Sequences

Sequence& Sequence::Place(TweenId childId, Where where, float atTime) {
    Slot* seq = Find(id_);
    Slot* child = Find(childId);
    if (!seq || seq->kind != Kind::Sequence) return *this;
    if (!child || childId.index == id_.index) {
        Log::Warning("Sequence: nothing to add (the tween is dead or the sequence itself)");
        return *this;
    }
    // Refused once playing, because Render may be walking `items` at that moment and new entries
    // would move it in memory.
    if (seq->started || seq->elapsed > 0.0) {
        Log::Warning("Sequence: cannot add to a sequence that has started playing");
        return *this;
    }
    // A child must be fresh: its playhead is set from the sequence's time, and two sequences would
    // fight over it.
    if (child->parent != kNoParent || child->started || child->elapsed > 0.0) {
        Log::Warning("Sequence: a tween joins one sequence, before it has played");
        return *this;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: an endlessly looping tween plays its loop once inside a sequence");
        child->loops = 1;
    }
    float start = 0.0f;
    // For example, append A of 1 second, join B of 2 seconds and append C: A and B start at 0, the
    // duration grows to 2, and C starts at 2.
    switch (where) {
        case Where::Append:
            start = seq->duration;
            break;
        case Where::Join:
            start = seq->lastPlaced;
            break;
        case Where::Insert:
            start = std::max(atTime, 0.0f);
            break;
    }
    // From here on Update passes over the child, and only the sequence renders it.
    child->parent = id_.index;
    P().movingStale = true;
    SetPlaying(*child, true);
    // Delay and loops are included, so both must be set before the tween is placed.
    const float length = FullLength(*child);
    seq->items.push_back({start, length, childId.index, nullptr});
    // Stable order by start, so moving forwards renders earlier tweens first.
    std::stable_sort(seq->items.begin(), seq->items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    seq->lastPlaced = start;
    seq->duration = std::max(seq->duration, start + length);
    // Taking the first tween's target lets the whole sequence end with that object and lets
    // Tweens::Kill find it. It happens only while the sequence has no target or link.
    if (!seq->hasTarget && !seq->hasLink && child->hasTarget) {
        seq->hasTarget = true;
        seq->targetAdopted = true;
        seq->target = child->target;
    }
    // Makes the next Compact drop the child from the top-level list.
    P().dirty = true;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Slot* seq = Find(id_);
    if (!seq || seq->kind != Kind::Sequence || seq->started) return *this;
    // A gap needs no item, only a later end. A Join after it starts together with the gap.
    seq->lastPlaced = seq->duration;
    seq->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Slot* seq = Find(id_);
    if (!seq) return *this;
    // Placed at the current end, so it fires when everything added so far is over.
    return InsertCallback(seq->duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    Slot* seq = Find(id_);
    if (!seq || seq->kind != Kind::Sequence || seq->started) return *this;
    const float start = std::max(atTime, 0.0f);
    seq->items.push_back({start, 0.0f, kNoParent, std::move(fn)});
    std::stable_sort(seq->items.begin(), seq->items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    seq->lastPlaced = start;
    // A callback after the last tween extends the sequence, since the playhead would otherwise
    // never reach it.
    seq->duration = std::max(seq->duration, start);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Builders

Tween Tweens::Move(Transform* t, Vec3 to, float duration) {
    const float v[] = {to.x, to.y, to.z};
    return Tween(MakeTransform(Kind::Move, t, 3, v, duration));
}
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    // One component, so the address of the parameter serves as the array; MakeTransform copies it
    // before returning.
    return Tween(MakeTransform(Kind::MoveX, t, 1, &to, duration));
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return Tween(MakeTransform(Kind::MoveY, t, 1, &to, duration));
}
Tween Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
    const float v[] = {to.x, to.y, to.z};
    return Tween(MakeTransform(Kind::LocalMove, t, 3, v, duration));
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return Tween(MakeTransform(Kind::LocalMoveX, t, 1, &to, duration));
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return Tween(MakeTransform(Kind::LocalMoveY, t, 1, &to, duration));
}
Tween Tweens::Scale(Transform* t, Vec3 to, float duration) {
    const float v[] = {to.x, to.y, to.z};
    return Tween(MakeTransform(Kind::Scale, t, 3, v, duration));
}
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}
Tween Tweens::ScaleX(Transform* t, float to, float duration) {
    return Tween(MakeTransform(Kind::ScaleX, t, 1, &to, duration));
}
Tween Tweens::ScaleY(Transform* t, float to, float duration) {
    return Tween(MakeTransform(Kind::ScaleY, t, 1, &to, duration));
}
Tween Tweens::Rotate(Transform* t, Vec3 toEuler, float duration) {
    // Each angle is blended as a plain number, with no search for the shorter way round: going
    // from 350 to 10 passes through 180.
    const float v[] = {toEuler.x, toEuler.y, toEuler.z};
    return Tween(MakeTransform(Kind::Rotate, t, 3, v, duration));
}
Tween Tweens::LocalRotate(Transform* t, Vec3 toEuler, float duration) {
    const float v[] = {toEuler.x, toEuler.y, toEuler.z};
    return Tween(MakeTransform(Kind::LocalRotate, t, 3, v, duration));
}
Tween Tweens::Jump(Transform* t, Vec3 to, float power, int count, float duration) {
    const float v[] = {to.x, to.y, to.z};
    const TweenId id = MakeTransform(Kind::Jump, t, 3, v, duration);
    // Null when no transform was given, as MakeTransform then built nothing.
    if (Slot* s = Find(id)) {
        s->power = power;
        // At least one hop; with 0 the path would be a straight line.
        s->hops = std::max(count, 1);
    }
    return Tween(id);
}
Tween Tweens::LocalJump(Transform* t, Vec3 to, float power, int count, float duration) {
    const float v[] = {to.x, to.y, to.z};
    const TweenId id = MakeTransform(Kind::LocalJump, t, 3, v, duration);
    if (Slot* s = Find(id)) {
        s->power = power;
        s->hops = std::max(count, 1);
    }
    return Tween(id);
}
Tween Tweens::Size(SpriteRenderer* sprite, Vec2 to, float duration) {
    const float v[] = {to.x, to.y};
    return Tween(MakeSprite(Kind::Size, sprite, 2, v, duration));
}
Tween Tweens::ColorTo(SpriteRenderer* sprite, Color to, float duration) {
    const float v[] = {to.r, to.g, to.b, to.a};
    return Tween(MakeSprite(Kind::Color, sprite, 4, v, duration));
}
Tween Tweens::Fade(SpriteRenderer* sprite, float alpha, float duration) {
    return Tween(MakeSprite(Kind::Fade, sprite, 1, &alpha, duration));
}

namespace {
// The shared end of the four To builders, which wrap typed getters and setters into ones working
// on a float array.
TweenId MakeGeneric(int components, const float* to, float duration, const Object* target,
                    std::function<void(float*)> get, std::function<void(const float*)> set) {
    if (!get || !set) return {};
    const TweenId id = Make(Kind::Generic, components, duration, target);
    Slot& s = P().slots[id.index];
    for (int i = 0; i < components; ++i)
        s.to[i] = to[i];
    s.get = std::move(get);
    s.set = std::move(set);
    return id;
}
}  // namespace

Tween Tweens::ToFloat(std::function<float()> get, std::function<void(float)> set, float to,
                      float duration, const Object* target) {
    // Checked before wrapping, because the lambda around an empty function is itself not empty and
    // would pass the check in MakeGeneric. The other three To builders do the same.
    if (!get || !set) return {};
    return Tween(MakeGeneric(
        1, &to, duration, target, [g = std::move(get)](float* v) { v[0] = g(); },
        [st = std::move(set)](const float* v) { st(v[0]); }));
}
Tween Tweens::ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                     float duration, const Object* target) {
    // The target is optional, but without it the tween cannot notice that the object behind the
    // getter and setter has gone.
    if (!get || !set) return {};
    const float v[] = {to.x, to.y};
    return Tween(MakeGeneric(
        2, v, duration, target,
        [g = std::move(get)](float* out) {
            const Vec2 x = g();
            out[0] = x.x, out[1] = x.y;
        },
        [st = std::move(set)](const float* in) {
            st({in[0], in[1]});
        }));
}
Tween Tweens::ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float duration, const Object* target) {
    if (!get || !set) return {};
    const float v[] = {to.x, to.y, to.z};
    return Tween(MakeGeneric(
        3, v, duration, target,
        [g = std::move(get)](float* out) {
            const Vec3 x = g();
            out[0] = x.x, out[1] = x.y, out[2] = x.z;
        },
        [st = std::move(set)](const float* in) {
            st({in[0], in[1], in[2]});
        }));
}
Tween Tweens::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration, const Object* target) {
    if (!get || !set) return {};
    const float v[] = {to.r, to.g, to.b, to.a};
    return Tween(MakeGeneric(
        4, v, duration, target,
        [g = std::move(get)](float* out) {
            const Color c = g();
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        },
        [st = std::move(set)](const float* in) {
            st({in[0], in[1], in[2], in[3]});
        }));
}

// An interval that drives nothing and has `fn` as its onComplete. Killing it therefore drops the
// call, while killing it with `complete` set makes the call at once.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    const TweenId id = Make(Kind::Interval, 0, delay, nullptr);
    Slot& s = P().slots[id.index];
    s.ease = Ease::Linear;
    s.unscaled = unscaledTime;
    s.onComplete = std::move(fn);
    return Tween(id);
}

Sequence Tweens::NewSequence() {
    const TweenId id = Make(Kind::Sequence, 0, 0.0f, nullptr);
    // Linear, so the children play at their own pace whatever the default ease is; SetEase can
    // still bend the whole timeline.
    P().slots[id.index].ease = Ease::Linear;
    return Sequence(id);
}

// Ends the top-level tweens that have this object as target or link, and returns how many matched.
// A child is not matched by its own target; it goes only with its sequence.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Pool& p = P();
    const ObjectId id = target->Id();
    int count = 0;
    // Index loop over a snapshot of the list: kill callbacks may build tweens.
    p.scratch.assign(p.active.begin(), p.active.end());
    for (uint32_t i : p.scratch) {
        Slot& s = p.slots[i];
        if (!s.alive || s.parent != kNoParent) continue;
        if (!((s.hasTarget && s.target == id) || (s.hasLink && s.link == id))) continue;
        KillSlot(s, complete, true);
        ++count;
    }
    Compact();
    return count;
}

void Tweens::KillAll(bool complete) {
    Pool& p = P();
    p.scratch.assign(p.active.begin(), p.active.end());
    for (uint32_t i : p.scratch) {
        Slot& s = p.slots[i];
        // Completion and callbacks are skipped where the target has gone, as in the single Kill.
        if (s.alive && s.parent == kNoParent)
            KillSlot(s, complete && !TargetGone(s), !TargetGone(s));
    }
    Compact();
}

// Counts tweens inside sequences too, not only the top-level ones.
int Tweens::ActiveCount() {
    int n = 0;
    for (const Slot& s : P().slots)
        if (s.alive) ++n;
    return n;
}

Ease Tweens::defaultEase() {
    return P().defaultEase;
}
// Allocate copies the default, so tweens built earlier keep theirs. Sequences and delayed calls
// set Linear themselves.
void Tweens::SetDefaultEase(Ease ease) {
    P().defaultEase = ease;
}

void Tweens::Reserve(size_t count) {
    Pool& p = P();
    p.active.reserve(count);
    p.moving.reserve(count);
    p.free.reserve(count);
    p.scratch.reserve(count);
    while (p.slots.size() < count) {
        p.slots.emplace_back();
        // Marked as pooled since it enters the free list here; CompactNow would otherwise list it
        // a second time.
        p.slots.back().pooled = true;
        p.free.push_back(static_cast<uint32_t>(p.slots.size() - 1));
    }
}

// Advances the top-level tweens by one frame. When no object has been released and nothing has
// started or stopped, it visits only the positions in `moving`; otherwise it walks the whole list.
void Tweens::Update(float scaledDelta, float unscaledDelta) {
    Pool& p = P();
    Compact(p);
    // Holds Compact back, so positions in `active` stay put while callbacks kill tweens.
    p.updating = true;
    // Tweens built by callbacks during this pass wait for the next one.
    const size_t count = p.active.size();
    // A tween is built on live objects, so only a release since the last full pass (or one
    // during this pass) can have taken a target away.
    const uint64_t releases = ObjectReleases::count();
    const bool look = releases != p.checkedReleases;
    // Stores the count from before the pass, so a release made during it differs at the next
    // update and forces a full look.
    p.checkedReleases = releases;
    auto step = [&](size_t n) {
        Slot& s = p.slots[p.active[n]];
        // Killed or placed in a sequence by a callback earlier in this pass; its entry stays until
        // the compaction.
        if (!s.alive || s.parent != kNoParent) return;
        if ((look || ObjectReleases::count() != releases) && TargetGone(s)) {
            KillSlot(s, false, false);  // its target is gone: end without a word
            return;
        }
        if (!s.playing || s.complete) return;
        s.elapsed += s.unscaled ? unscaledDelta : scaledDelta;
        const uint32_t generation = s.generation;
        Render(s, s.elapsed, true);
        // A callback may have killed the tween in Render, so it is auto-killed only if it is still
        // the same one.
        if (s.alive && s.generation == generation && s.complete && s.autoKill)
            KillSlot(s, false, true);
    };
    if (look || p.movingStale) {
        for (size_t n = 0; n < count; ++n)
            step(n);
    } else {
        // Only the moving tweens, in build order, until a callback starts or stops one or
        // releases an object; from there on every tween is looked at, as in a full pass.
        for (const uint32_t n : p.moving) {
            step(n);
            // The moving list no longer tells the whole story, so the walk goes on through every
            // later position. Earlier ones are not visited again, so a tween started there first
            // moves in the next pass.
            if (p.movingStale || ObjectReleases::count() != releases) {
                for (size_t rest = n + 1; rest < count; ++rest)
                    step(rest);
                break;
            }
        }
    }
    p.updating = false;
    Compact(p);
    // Rebuilt after the compaction, because the list holds positions in `active`, which the
    // compaction shifts.
    if (p.movingStale) {
        p.moving.clear();
        for (size_t n = 0; n < p.active.size(); ++n) {
            const Slot& s = p.slots[p.active[n]];
            if (s.alive && s.parent == kNoParent && s.playing && !s.complete)
                p.moving.push_back(static_cast<uint32_t>(n));
        }
        p.movingStale = false;
    }
}

// Hooks the update into the engine's tween phase and clears what an earlier engine left in the
// pool, which outlives it.
void InstallTweens(Engine& engine) {
    static uint64_t installedInto = 0;
    if (installedInto == engine.serial()) return;  // once per engine: twice would run twice
    installedInto = engine.serial();
    // Tweens of an earlier engine's objects end quietly.
    Pool& p = P();
    // Without callbacks nothing can build a tween here, so the slots can be walked directly.
    for (Slot& s : p.slots)
        if (s.alive && s.parent == kNoParent) KillSlot(s, false, false);
    p.defaultEase = Ease::OutQuad;
    Compact();
    // Makes room in advance, so that up to 256 tweens need no new slots during play.
    Tweens::Reserve(256);
    engine.AddSystem(EnginePhase::Tweens,
                     [](float unscaledDelta) { Tweens::Update(Time::deltaTime(), unscaledDelta); });
}

}  // namespace bw
