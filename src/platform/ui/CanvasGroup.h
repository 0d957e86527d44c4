// Settings shared by a whole subtree of UI: its alpha multiplies every graphic below, and it can
// make the subtree non-interactable (buttons show their disabled tint and ignore clicks; hits
// still land on it, so nothing underneath gets them) or transparent to the pointer.
#pragma once

#include "platform/ui/UiBehaviour.h"

namespace bw {

class GameObject;

class CanvasGroup : public UiBehaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Start afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    UiRole role() const override { return UiRole::CanvasGroup; }

    // False when a live group on `object` or above it (up to one that ignores its parents)
    // is not interactable.
    static bool AllowsInteraction(const GameObject* object);
};

}  // namespace bw
