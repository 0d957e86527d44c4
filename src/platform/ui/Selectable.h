// Base of the controls the pointer works (Button, Slider): whether it is interactable, and the
// colour tint it gives its target graphic in each state. The tint fades over fadeDuration in
// unscaled time, so buttons respond while the game is paused.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class CanvasGroup;
class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, unscaled
};

class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  public:
    ColorBlock colors;
    bool tintTransition = true;  // false: the control leaves its graphic's tint alone
    // The control the keyboard focus starts on when it comes to this control's panel.
    bool navigationDefault = false;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    // The graphic tinted; by default the first graphic on the control's own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentState() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Moves the tint towards the current state's colour; `instant` skips the fade.
    void RefreshTint(bool instant);

  private:
    // The live canvas groups on this object and above, nearest first: found again only after a
    // reparent or a UI component going live or stopping; their flags are read on every ask.
    mutable std::vector<const CanvasGroup*> groupsAbove_;
    mutable uint64_t groupsHierarchy_ = ~uint64_t{0};
    mutable uint64_t groupsLive_ = ~uint64_t{0};
    bool interactable_ = true;
    mutable Ref<Graphic> target_;
    bool targetChosen_ = false;
    bool inside_ = false;
    bool down_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0.0f;
    bool hasTint_ = false;
};

}  // namespace bw
