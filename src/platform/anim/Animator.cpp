/*
 * Plays a controller's states on a game object. TickAll walks the enabled animators, and each Tick
 * advances the clock, fires clip events, takes at most one transition, writes the clip's values
 * and calls the state's behaviours. Tracks are bound to objects by path once per controller; the
 * raw pointers taken from those bindings are renewed when the count of releases has changed.
 * Parameter values carry a version number, which lets Tick skip a transition search that could
 * find nothing new. Requests made by hooks to swap the controller, play a state or reset wait
 * until the tick is over.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectReleases.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace bw {

namespace {
constexpr int kMaxLoopsPerTick = 8;  // events of a looping clip on one very long tick

// Goes down one level per path segment and takes the first child with that name. An empty path
// gives the starting object, empty segments are skipped ("A//B" is read as "A/B"), and a missing
// name gives null.
GameObject* FindChild(GameObject* from, std::string_view path) {
    GameObject* go = from;
    while (go && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        GameObject* next = nullptr;
        for (const Transform* child : go->transform()->children()) {
            if (child->gameObject()->name() == segment) {
                next = child->gameObject();
                break;
            }
        }
        go = next;
    }
    return go;
}

// Whether a track evaluates to one value at every time, bit for bit: all keys hold it, and
// interpolating between two copies gives it back (not so for -0, infinities or NaN).
bool Constant(const AnimationTrack& track, float& value) {
    if (track.keys.empty()) {
        value = 0.0f;
        return true;
    }
    value = track.keys.front().value;
    for (const Keyframe& k : track.keys)
        if (!SameBits(k.value, value)) return false;
    // A single key or a stepping track is returned without interpolation, so even -0 or NaN comes
    // back bit for bit.
    if (track.keys.size() == 1 || track.property == AnimatedProperty::Active) return true;
    return std::isfinite(value) && !(value == 0.0f && std::signbit(value));
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Hooks run while the tick still indexes the current states and behaviours, so replacing them
    // now would pull these away. ApplyPending makes the swap later; of several calls in one tick
    // the last one counts.
    if (ticking_) {
        pendingController_ = std::move(controller);
        controllerPending_ = true;
        return;
    }
    controller_ = std::move(controller);
    behaviours_.clear();
    behaviourRanges_.clear();
    bindings_.clear();
    targets_.clear();
    bindingRanges_.clear();
    values_.clear();
    ++valuesVersion_;
    quietState_ = -1;
    current_ = -1;
    time_ = 0.0f;
    // Makes the next Tick or PlayIndex look up the tracks' targets again.
    bound_ = false;
    // A waiting state index was looked up in the old controller and means nothing in the new one,
    // so it is dropped.
    pendingPlay_ = -1;
    if (!controller_) return;
    // One value per parameter, at the same index. Triggers start unset whatever their default
    // says.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue ? 1 : 0);
    for (const AnimatorState& s : controller_->states()) {
        // Every state gets a range, even an empty one, so ranges can be indexed by state. States
        // with 2, 0 and 1 behaviours give (0, 2), (2, 0) and (2, 1) as first index and count.
        Range r{static_cast<uint32_t>(behaviours_.size()), 0};
        for (const BehaviourFactory& make : s.behaviours)
            if (auto b = make()) {
                behaviours_.push_back(std::move(b));
                ++r.count;
            }
        behaviourRanges_.push_back(r);
    }
}

// Finds the index of a parameter, or -1 when it is missing or of the other type, which callers
// treat as "do nothing" or false. The warning comes once per hash for this animator, and a new
// controller does not clear that memory.
int Animator::Parameter(uint32_t hash, AnimatorParameterType type, std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(hash) : -1;
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == type) return i;
    if (std::find(warned_.begin(), warned_.end(), hash) == warned_.end()) {
        warned_.push_back(hash);
        const std::string who = gameObject() ? gameObject()->name() : std::string("(unattached)");
        const std::string what =
            name.empty() ? "#" + std::to_string(hash) : "\"" + std::string(name) + "\"";
        Log::Warning("Animator on " + who + ": no " +
                     (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter " +
                     what + (controller_ ? " in " + controller_->name() : " (no controller)"));
    }
    return -1;
}

void Animator::SetValue(size_t parameter, uint8_t value) {
    if (values_[parameter] == value) return;  // the same value changes nothing a search saw
    values_[parameter] = value;
    // Tick compares this number with the one FindTransition noted, so a changed value brings the
    // search back.
    ++valuesVersion_;
}

void Animator::SetTrigger(uint32_t hash) {
    if (const int i = Parameter(hash, AnimatorParameterType::Trigger); i >= 0)
        SetValue(static_cast<size_t>(i), 1);
}
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(StringToHash(name), AnimatorParameterType::Trigger, name); i >= 0)
        SetValue(static_cast<size_t>(i), 1);
}
void Animator::ResetTrigger(uint32_t hash) {
    if (const int i = Parameter(hash, AnimatorParameterType::Trigger); i >= 0)
        SetValue(static_cast<size_t>(i), 0);
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(StringToHash(name), AnimatorParameterType::Trigger, name); i >= 0)
        SetValue(static_cast<size_t>(i), 0);
}
void Animator::SetBool(uint32_t hash, bool value) {
    if (const int i = Parameter(hash, AnimatorParameterType::Bool); i >= 0)
        SetValue(static_cast<size_t>(i), value ? 1 : 0);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(StringToHash(name), AnimatorParameterType::Bool, name); i >= 0)
        SetValue(static_cast<size_t>(i), value ? 1 : 0);
}
// The hash does the lookup; the name only makes the warning readable.
void Animator::SetBool(uint32_t hash, std::string_view name, bool value) {
    if (const int i = Parameter(hash, AnimatorParameterType::Bool, name); i >= 0)
        SetValue(static_cast<size_t>(i), value ? 1 : 0);
}
bool Animator::GetBool(uint32_t hash) const {
    const int i = Parameter(hash, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(StringToHash(name), AnimatorParameterType::Bool, name);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

// Looks the parameter up directly instead of through Parameter, so asking about an unknown trigger
// logs no warning.
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(StringToHash(name)) : -1;
    return i >= 0 &&
           controller_->parameters()[static_cast<size_t>(i)].type ==
               AnimatorParameterType::Trigger &&
           values_[static_cast<size_t>(i)] != 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

// The index check matters for an empty name, which would otherwise match the empty name given when
// no state is current.
bool Animator::IsInState(std::string_view name) const {
    return currentStateName() == name && current_ >= 0;
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || current_ < 0) return {};
    return controller_->states()[static_cast<size_t>(current_)].name;
}

// A state without a clip counts as one second long. A clip's length is above 0 as well, so the
// divisions by it elsewhere need no check.
float Animator::Length(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    return s.clip ? s.clip->length() : 1.0f;
}

// Counts whole loops too: 5 s into a looping 2 s clip gives 2.5, not 0.5.
float Animator::normalizedTime() const {
    return current_ < 0 ? 0.0f : time_ / Length(current_);
}

AnimatorStateInfo Animator::Info(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    AnimatorStateInfo info;
    info.name = s.name;
    info.nameHash = s.hash;
    info.length = Length(state);
    info.loop = s.clip && s.clip->loop();
    info.normalizedTime = state == current_ ? time_ / info.length : 0.0f;
    return info;
}

// Builds one binding and one target per track, state by state, with a range for each state. A
// missing object or component is only warned about. Objects are searched by name here and not
// again until the controller changes, so a child added or renamed later is not picked up.
void Animator::Bind() {
    bound_ = true;
    bindings_.clear();
    targets_.clear();
    bindingRanges_.clear();
    if (!controller_ || !gameObject()) return;
    for (const AnimatorState& s : controller_->states()) {
        Range r{static_cast<uint32_t>(bindings_.size()), 0};
        if (s.clip) {
            for (const AnimationTrack& track : s.clip->tracks()) {
                Binding b;
                GameObject* go = FindChild(gameObject(), track.path);
                bool found = go != nullptr;
                if (go) {
                    b.target = go;
                    switch (track.property) {
                        case AnimatedProperty::ColorR:
                        case AnimatedProperty::ColorG:
                        case AnimatedProperty::ColorB:
                        case AnimatedProperty::ColorA:
                            b.graphic = go->GetComponent<Graphic>();
                            if (!b.graphic) b.sprite = go->GetComponent<SpriteRenderer>();
                            found = b.graphic || b.sprite;
                            break;
                        case AnimatedProperty::CanvasGroupAlpha:
                            b.group = go->GetComponent<CanvasGroup>();
                            found = static_cast<bool>(b.group);
                            break;
                        case AnimatedProperty::FillAmount:
                            b.image = go->GetComponent<Image>();
                            if (!b.image) b.sprite = go->GetComponent<SpriteRenderer>();
                            found = b.image || b.sprite;
                            break;
                        default:
                            break;
                    }
                }
                if (!found)
                    Log::Warning("Animator on " + gameObject()->name() + ": clip " +
                                 s.clip->name() + " animates \"" + track.path +
                                 "\", which is missing or lacks the animated component");
                // Added even when nothing was found, so that entry r.first + i stays the one for
                // track i. Apply passes over what has no object or field.
                bindings_.push_back(b);
                Target target;
                target.property = track.property;
                // Worked out once here, which spares Apply the key search for tracks that hold one
                // value.
                target.constant = Constant(track, target.value);
                targets_.push_back(target);
                ++r.count;
            }
        }
        bindingRanges_.push_back(r);
    }
    ResolveTargets();
}

// Turns the Refs into plain pointers for Apply and notes the release count at which they were
// taken. They may be used only while that count stands.
void Animator::ResolveTargets() {
    resolvedAt_ = ObjectReleases::count();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Target& t = targets_[i];
        t.object = b.target.Get();
        t.transform = t.object ? t.object->transform() : nullptr;
        t.field = nullptr;
        switch (t.property) {
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                Color* c = nullptr;
                if (Graphic* g = b.graphic.Get())
                    c = &g->color;
                else if (SpriteRenderer* sr = b.sprite.Get())
                    c = &sr->color;
                if (!c) break;
                float* channel[4] = {&c->r, &c->g, &c->b, &c->a};
                // Relies on the four colour properties being declared in a row as r, g, b, a:
                // ColorB lies two after ColorR and so picks channel 2.
                t.field = channel[static_cast<int>(t.property) -
                                  static_cast<int>(AnimatedProperty::ColorR)];
                break;
            }
            case AnimatedProperty::CanvasGroupAlpha:
                if (CanvasGroup* g = b.group.Get()) t.field = &g->alpha;
                break;
            case AnimatedProperty::FillAmount:
                if (Image* img = b.image.Get())
                    t.field = &img->fillAmount;
                else if (SpriteRenderer* sr = b.sprite.Get())
                    t.field = &sr->fillAmount;
                break;
            default:
                break;
        }
    }
}

void Animator::Apply(int state, float time) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    if (!s.clip || static_cast<size_t>(state) >= bindingRanges_.size()) return;
    const float len = s.clip->length();
    // At 5 s, a looping 2 s clip is read at 1 s, while one that does not loop is held at 2 s. A
    // negative time reads the start of a loop; without looping it falls before the first key and
    // gives its value.
    const float t = s.clip->loop() ? std::fmod(std::max(time, 0.0f), len) : std::min(time, len);
    const Range r = bindingRanges_[static_cast<size_t>(state)];
    const auto& tracks = s.clip->tracks();
    // Only a release can take a target away (writing runs no teardown), so the pointers
    // resolved since the last one are the refs' own answers.
    if (resolvedAt_ != ObjectReleases::count()) ResolveTargets();
    // Keeps the index inside both lists, should the clip's tracks have changed in number since
    // Bind.
    const uint32_t count = std::min(r.count, static_cast<uint32_t>(tracks.size()));
    for (uint32_t i = 0; i < count; ++i) {
        Target& target = targets_[r.first + i];
        GameObject* go = target.object;
        if (!go) continue;
        const float v = target.constant ? target.value : tracks[i].Evaluate(t, target.key);
        Transform* tf = target.transform;
        // A transform keeps a value written again as it is, so a value already there (a held
        // key, a finished clip) is left alone without a write.
        switch (target.property) {
            case AnimatedProperty::LocalPositionX:
            case AnimatedProperty::LocalPositionY: {
                // X and Y are driven by separate tracks, so each one reads the whole vector and
                // replaces only its own axis.
                Vec3 p = tf->localPosition();
                float& c = target.property == AnimatedProperty::LocalPositionX ? p.x : p.y;
                if (SameBits(c, v)) break;
                c = v;
                tf->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::LocalScaleX:
            case AnimatedProperty::LocalScaleY: {
                Vec3 sc = tf->localScale();
                float& c = target.property == AnimatedProperty::LocalScaleX ? sc.x : sc.y;
                if (SameBits(c, v)) break;
                c = v;
                tf->SetLocalScale(sc);
                break;
            }
            case AnimatedProperty::LocalRotationZ: {
                Vec3 e = tf->localEulerAngles();
                if (SameBits(e.z, v)) break;
                e.z = v;
                tf->SetLocalEulerAngles(e);
                break;
            }
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
            case AnimatedProperty::CanvasGroupAlpha:
            case AnimatedProperty::FillAmount:
                if (target.field) *target.field = v;
                break;
            case AnimatedProperty::Active: {
                const bool on = v >= 0.5f;
                // SetActive can run hooks, so it is called only when the flag really changes.
                if (go->activeSelf() != on) {
                    go->SetActive(on);
                    // Its hooks ran: take the pointers again if one of them freed anything.
                    if (resolvedAt_ != ObjectReleases::count()) ResolveTargets();
                }
                break;
            }
        }
    }
}

// Calls the events in the span after `from` up to and including `to`, so an event exactly at the
// end of one tick is not called again by the next. Entering a state passes -1 as `from` to include
// events at time 0. Time that stands still or runs backwards fires nothing.
void Animator::FireEvents(int state, float from, float to) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    if (!s.clip || s.clip->events().empty() || to <= from) return;
    const auto& events = s.clip->events();
    if (!s.clip->loop()) {
        for (const AnimationEvent& e : events)
            if (e.time > from && e.time <= to && e.callback) e.callback(*this);
        return;
    }
    const float len = s.clip->length();
    const int first = static_cast<int>(std::floor(std::max(from, 0.0f) / len));
    // Covers the loop in which the span starts and at most eight more; events of later loops in
    // the same tick are dropped.
    const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxLoopsPerTick);
    for (int k = first; k <= last; ++k) {
        for (const AnimationEvent& e : events) {
            // Places the event on the unwrapped clock: in a 2 s clip, an event at 0.5 s falls at
            // 4.5 s in loop 2.
            const float at = static_cast<float>(k) * len + e.time;
            if (at > from && at <= to && e.callback) e.callback(*this);
        }
    }
}

// The state and time are set before the behaviours are called, so they already see the new state
// as current.
void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    const Range r = behaviourRanges_[static_cast<size_t>(state)];
    const AnimatorStateInfo info = Info(state);
    for (uint32_t i = 0; i < r.count; ++i)
        behaviours_[r.first + i]->OnStateEnter(*this, info);
}

// Leaves current_ alone, so the old state still counts as current during OnStateExit; the Enter
// that follows moves on.
void Animator::Exit() {
    if (current_ < 0) return;
    const Range r = behaviourRanges_[static_cast<size_t>(current_)];
    const AnimatorStateInfo info = Info(current_);
    for (uint32_t i = 0; i < r.count; ++i)
        behaviours_[r.first + i]->OnStateExit(*this, info);
}

void Animator::CallUpdate() {
    if (current_ < 0) return;
    const Range r = behaviourRanges_[static_cast<size_t>(current_)];
    if (r.count == 0) return;  // most states have no behaviours: no info to build
    const AnimatorStateInfo info = Info(current_);
    for (uint32_t i = 0; i < r.count; ++i)
        behaviours_[r.first + i]->OnStateUpdate(*this, info);
}

// A transition without conditions holds at once. Mode If wants the value set, and otherwise it
// must be unset.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const bool set = values_[static_cast<size_t>(c.parameter)] != 0;
        if (set != (c.mode == AnimatorConditionMode::If)) return false;
    }
    return true;
}

// Tries the any-state transitions first and then those of the current state, each in list order,
// and returns the first that passes. If none does, it notes the state, value version and
// controller revision, along with the nearest exit time ahead. Until one of these changes or that
// time is reached, Tick need not search again.
const AnimatorTransition* Animator::FindTransition(float prevNormalized, float normalized) {
    const uint32_t revision = controller_->revision();
    const AnimatorState& s = controller_->states()[static_cast<size_t>(current_)];
    const bool loops = s.clip && s.clip->loop();
    float below = std::numeric_limits<float>::infinity();
    bool settled = true;  // false: an exit time met on a loop may pass later at any time
    auto passes = [&](const AnimatorTransition& t) {
        if (!t.valid || !ConditionsHold(t)) return false;
        if (!t.hasExitTime) return true;
        const float e = t.exitTime;
        if (normalized < e) {
            // Only transitions whose conditions hold get here. With exit times 0.5 and 0.9 at a
            // normalized time of 0.3, the next search is due at 0.5.
            below = std::min(below, e);
            return false;
        }
        // On a loop, an exit time below 1 comes round in every loop and counts only in the tick
        // that crosses it. For 0.75 and a tick from 1.7 to 1.8, the latest crossing is 1.75, after
        // 1.7, so it passes; from 1.76 it would not. An exit time of 1 or more counts whole loops
        // and stays passed.
        if (loops && e < 1.0f) {
            // Passed during this tick?
            if (std::floor(normalized - e) + e > prevNormalized) return true;
            settled = false;
            return false;
        }
        return true;
    };
    const auto& all = controller_->transitions();
    for (const AnimatorTransition& t : all) {
        if (t.from != AnimatorController::kAnyState) continue;
        // Without this, an any-state transition would restart its own target on each tick while
        // its conditions hold.
        if (t.to == current_ && !t.canTransitionToSelf) continue;
        if (passes(t)) return &t;
    }
    for (const AnimatorTransition& t : all)
        if (t.from == current_ && passes(t)) return &t;
    // -1 matches no current state, so an unsettled result makes the next tick search again. If no
    // exit time lies ahead, quietBelow_ is infinite and time alone never ends the quiet.
    quietState_ = settled ? current_ : -1;
    quietValues_ = valuesVersion_;
    quietRevision_ = revision;
    quietBelow_ = below;
    return nullptr;
}

void Animator::Tick(float dt) {
    if (!controller_ || controller_->states().empty() || !gameObject()) return;
    if (!bound_) Bind();
    ticking_ = true;
    if (current_ < 0) {
        // A default state below 0 falls back to the first state. The first tick only enters it at
        // time 0, without advancing by dt.
        const int first = std::max(controller_->defaultState(), 0);
        Enter(first, 0.0f);
        FireEvents(first, -1.0f, 0.0f);
    } else {
        const AnimatorState& s = controller_->states()[static_cast<size_t>(current_)];
        const float len = s.clip ? s.clip->length() : 1.0f;
        const float before = time_;
        time_ += dt * speed * s.speed;
        // Comes before the search, so a trigger set by a callback can cause a transition in this
        // same tick, and the old state's events are not lost when it is left.
        if (s.clip && !s.clip->events().empty()) FireEvents(current_, before, time_);
        const float normalized = time_ / len;
        // A quiet state (see FindTransition) has nothing that could fire yet.
        const bool quiet = quietState_ == current_ && quietValues_ == valuesVersion_ &&
                           quietRevision_ == controller_->revision() && normalized < quietBelow_;
        if (const AnimatorTransition* t =
                quiet ? nullptr : FindTransition(before / len, normalized)) {
            // The transition uses up the triggers it names; bools and other triggers keep their
            // values.
            for (const AnimatorCondition& c : t->conditions)
                if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    SetValue(static_cast<size_t>(c.parameter), 0);
            // Copied before the hooks run, because t points into the controller's own list.
            const int to = t->to;
            Exit();
            Enter(to, 0.0f);
            FireEvents(to, -1.0f, 0.0f);
        }
    }
    // Runs after a transition too, so the new state's first values are written in the same tick.
    Apply(current_, time_);
    if (behaviourRanges_[static_cast<size_t>(current_)].count != 0) CallUpdate();
    ticking_ = false;
    // Must follow the clearing of ticking_, or the held requests would only be put off again.
    if (controllerPending_ || resetPending_ || pendingPlay_ >= 0) ApplyPending();
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                     ": no state \"" + std::string(state) + "\" to play");
        return;
    }
    // The name is already resolved and any warning given; only the jump waits. A later Play in the
    // same tick replaces this one.
    if (ticking_) {
        pendingPlay_ = index;
        pendingPlayTime_ = normalizedTime;
        return;
    }
    PlayIndex(index, normalizedTime);
}

// Jumps without looking at transitions or using up triggers, and fires no clip events for the
// landing time. A normalized time of 0.5 in a 2 s clip starts at 1 s. Playing the current state
// leaves and enters it again.
void Animator::PlayIndex(int state, float normalizedTime) {
    if (!gameObject()) return;
    if (!bound_) Bind();
    // Makes requests from the exit and enter hooks wait as they do in a tick; ApplyPending below
    // then carries them out.
    ticking_ = true;
    Exit();
    Enter(state, normalizedTime * Length(state));
    Apply(current_, time_);
    ticking_ = false;
    ApplyPending();
}

// The order matters: a new controller drops a waiting Play, while a reset comes before the Play so
// that it cannot undo it. Each flag is cleared before its action, since PlayIndex comes back here
// and would otherwise repeat it.
void Animator::ApplyPending() {
    if (controllerPending_) {
        controllerPending_ = false;
        SetController(std::move(pendingController_));
    }
    if (resetPending_) {
        resetPending_ = false;
        ResetState();
    }
    if (pendingPlay_ >= 0) {
        const int state = pendingPlay_;
        pendingPlay_ = -1;
        PlayIndex(state, pendingPlayTime_);
    }
}

// Returns to the condition before the first tick, so the next one enters the default state again.
// No exit hooks are called, and the bindings are kept.
void Animator::ResetState() {
    current_ = -1;
    time_ = 0.0f;
    // The values below are written without SetValue, so the version is raised here by hand.
    ++valuesVersion_;
    if (!controller_) return;
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        values_[i] =
            params[i].type == AnimatorParameterType::Bool && params[i].defaultValue ? 1 : 0;
}

void Animator::OnEnable() {
    live_.push_back(this);
}

void Animator::OnDisable() {
    if (tickingAll_) {
        // Leaves a hole, because erasing would shift the list under TickAll's index. If B in [A,
        // B, C] disables A, C would move to B's place and miss its tick.
        std::replace(live_.begin(), live_.end(), this, static_cast<Animator*>(nullptr));
        liveHoles_ = true;
    } else {
        std::erase(live_, this);
    }
    if (keepStateOnDisable) return;
    // The running tick still indexes by current_, which a reset would set to -1, so the reset
    // waits for ApplyPending.
    if (ticking_)
        resetPending_ = true;
    else
        ResetState();
}

void Animator::TickAll(float scaledDelta, float unscaledDelta) {
    tickingAll_ = true;
    // While time is stopped, animators on scaled time are not ticked at all, so they take no
    // transitions either. Those on unscaled time go on.
    const bool frozen = Time::timeScale() <= 0.0f;
    // Index loop: a hook may enable another animator, which then ticks this frame.
    for (size_t i = 0; i < live_.size(); ++i) {
        Animator* a = live_[i];
        if (!a) continue;
        if (a->updateMode == AnimatorUpdateMode::UnscaledTime)
            a->Tick(unscaledDelta);
        else if (!frozen)
            a->Tick(scaledDelta);
    }
    tickingAll_ = false;
    // The holes can go now that no index is walking the list.
    if (liveHoles_) {
        liveHoles_ = false;
        std::erase(live_, static_cast<Animator*>(nullptr));
    }
}

// Leaves out the holes, so the count is right even when asked for during TickAll.
size_t Animator::LiveCount() {
    return static_cast<size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Animator* a) { return a != nullptr; }));
}

void InstallAnimators(Engine& engine) {
    static uint64_t installedInto = 0;
    if (installedInto == engine.serial()) return;  // once per engine: twice would tick twice
    installedInto = engine.serial();
    engine.AddSystem(EnginePhase::Animators, [](float unscaledDelta) {
        // The phase supplies the unscaled step; the scaled one is read from Time on each call.
        Animator::TickAll(Time::deltaTime(), unscaledDelta);
    });
}

}  // namespace bw
