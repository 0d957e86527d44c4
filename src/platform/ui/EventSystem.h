// Routes the pointer to the UI. Mouse and touch reach it identically through bw::Input, in
// viewport pixels. In its Update it hit-tests the canvases topmost first (overlay
// canvases above world and camera ones; higher sorting layer and order above lower; within a
// canvas, later siblings above earlier ones) and sends events to the components of the hit
// object, or of the nearest ancestor that handles that event:
//   enter/exit as the pointer moves over objects;
//   down on press, up on release to the object that took the down;
//   click on release when the release lands on the same handler that took the press;
//   initialize-potential-drag on press, then begin-drag, drag, end-drag once the pointer moved
//   pixelDragThreshold pixels. When the dragged handler is not the pressed one (a button in a
//   scroll list) the press is cancelled: the button gets its up and no click.
// The hit test runs again only when the pointer moves, presses or releases, when a canvas or a
// UI component goes live or stops, or when the object it was over stops taking hits; a still
// pointer otherwise keeps what it is over.
// Only graphics with raycastTarget, under groups that block raycasts, take hits; a graphic that
// takes a hit stops it even without a handler, so a panel shields what lies below it.
//
// One EventSystem per scene does this (if several are live, the first enabled works), and
// moves the keyboard focus (Navigation). Esc (the phone's back button) raises the class-wide
// onBack once per press. Gameplay asks
// IsPointerOverUI() to leave touches on UI alone.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the object of the graphic hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the pass it was found in
    Vec2 screenPosition;
    explicit operator bool() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
    Vec2 position;                    // viewport pixels
    Vec2 delta;                       // since the previous frame
    Vec2 pressPosition;               // where the current press began
    Ref<GameObject> pointerEnter;     // object under the pointer
    Ref<GameObject> pointerPress;     // handler that took the down (or the click, if none)
    Ref<GameObject> rawPointerPress;  // object hit at the press
    Ref<GameObject> pointerDrag;      // handler that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class EventSystem : public Component {
  public:
    float pixelDragThreshold = 10.0f;  // viewport pixels

    static EventSystem* current();

    // The topmost raycast target at a point, or an empty result. Needs no EventSystem.
    static RaycastResult Raycast(Vec2 screen);
    // How many hit tests Raycast has run in this process.
    static int64_t raycasts() { return raycasts_; }
    // Whether the pointer is over a raycast target in this frame (cached per frame).
    static bool IsPointerOverUI();
    // Whether the press being held began over a raycast target.
    static bool PressStartedOverUI();

    const PointerEventData& pointer() const { return data_; }

    // Raised in the EventSystem's Update when Esc (back) went down this frame. Class-wide:
    // subscribers unsubscribe themselves when destroyed.
    static inline Event<> onBack;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // Forgets the press and drag in progress.
    void ClearPress();
    void ProcessHover(GameObject* hovered);
    void ProcessPress(const RaycastResult& hit);
    void ProcessDrag();
    void ProcessRelease(const RaycastResult& hit);
    void CancelPointer();

    PointerEventData data_;
    bool pressing_ = false;
    bool pressStartedOverUi_ = false;
    static inline std::vector<EventSystem*> live_;
    static inline int64_t raycasts_ = 0;
};

}  // namespace bw
