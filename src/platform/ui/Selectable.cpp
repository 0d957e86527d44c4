/*
 * Turns pointer events, the interactable flag and the canvas groups above into one of four states,
 * and fades the target graphic's tint towards that state's colour. The pointer handlers just
 * record flags; the tint follows when Update next calls RefreshTint, which asks currentState,
 * which asks IsInteractable. OnEnable applies the colour at once, and OnDisable drops the pointer
 * flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Navigation.h"

namespace bw {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !gameObject()) return false;
    // CanvasGroup::AllowsInteraction's answer, from the groups gathered for this hierarchy.
    if (groupsHierarchy_ != Transform::hierarchyVersion() ||
        groupsLive_ != UiBehaviour::liveVersion()) {
        // Stored together with the list, because the raw pointers in it are reused only while
        // neither version has moved.
        groupsHierarchy_ = Transform::hierarchyVersion();
        groupsLive_ = UiBehaviour::liveVersion();
        groupsAbove_.clear();
        for (const Transform* t = transform(); t; t = t->parent())
            for (const auto& c : t->gameObject()->components()) {
                if (c->family() != Component::Family::Ui) continue;
                const auto* u = static_cast<const UiBehaviour*>(c.get());
                if (u->role() == UiRole::CanvasGroup && u->IsLive())
                    groupsAbove_.push_back(static_cast<const CanvasGroup*>(u));
            }
    }
    // Nearest group first: one that forbids interaction decides at once, and one that ignores its
    // parents ends the walk before a group further up can count.
    for (const CanvasGroup* g : groupsAbove_) {
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    // The lookup is retried while it finds nothing. After SetTargetGraphic, even with null, it is
    // skipped.
    if (!targetChosen_ && !target_ && gameObject()) target_ = gameObject()->GetComponent<Graphic>();
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    targetChosen_ = true;
    // Makes the next tint apply outright, so the new graphic does not fade from the old one's
    // colour.
    hasTint_ = false;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press dragged off the control matches neither test below, so it shows Normal unless the
    // focus ring is on it.
    if (down_ && inside_) return SelectionState::Pressed;
    // The keyboard focus highlights as the hovering pointer does.
    if ((inside_ && !down_) || Navigation::RingShownOn(this)) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
}
void Selectable::OnPointerDown(PointerEventData&) {
    down_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    down_ = false;
}

void Selectable::OnEnable() {
    UiBehaviour::OnEnable();
    RefreshTint(true);
}

void Selectable::OnDisable() {
    UiBehaviour::OnDisable();
    // Otherwise a control disabled under the pointer would come back still highlighted or pressed.
    inside_ = down_ = false;
}

void Selectable::Update() {
    RefreshTint(false);
}

void Selectable::RefreshTint(bool instant) {
    Graphic* g = targetGraphic();
    if (!tintTransition || !g) return;
    Color want;
    switch (currentState()) {
        case SelectionState::Normal:
            want = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            want = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            want = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            want = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
    want = {want.r * m, want.g * m, want.b * m, want.a * m};
    if (!hasTint_ || instant || colors.fadeDuration <= 0.0f) {
        hasTint_ = true;
        fadeFrom_ = fadeTo_ = want;
        // Marks the fade as finished, so later calls with the same colour get k = 1 and hold it.
        fadeTime_ = colors.fadeDuration;
        g->SetTint(want);
        return;
    }
    if (!(want == fadeTo_)) {
        // Starting from the tint on the graphic now keeps a change midway through a fade from
        // jumping.
        fadeFrom_ = g->tint();
        fadeTo_ = want;
        fadeTime_ = 0.0f;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    // With a fade of 0.1 s, k is 0.25 once 0.025 s have passed.
    const float k = Clamp01(fadeTime_ / colors.fadeDuration);
    g->SetTint(k >= 1.0f ? fadeTo_ : Lerp(fadeFrom_, fadeTo_, k));
}

}  // namespace bw
