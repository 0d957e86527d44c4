#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace bw {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    // Selectables ask every frame: the family and role tell a group apart without a cast.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (c->family() != Component::Family::Ui) continue;
            const auto* u = static_cast<const UiBehaviour*>(c.get());
            if (u->role() != UiRole::CanvasGroup) continue;
            const auto* g = static_cast<const CanvasGroup*>(u);
            if (!g->IsLive()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace bw
