// Named physics layers and the collision matrix between them. A layer is the int a GameObject
// carries (0..31); a layer mask is a bit set of layers. Every pair of layers collides unless the
// matrix says otherwise; triggers and queries honour the same names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace bw {

class PhysicsLayers {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The project's layer table: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    // 4 "Water", 5 "UI", 8 "Platform", 9 "DeathTrigger", 10 "Player". More can be named.
    static int NameToLayer(std::string_view name);   // -1 when no layer has that name
    static std::string_view LayerToName(int layer);  // empty when unnamed or out of range
    static void SetLayerName(int layer, std::string_view name);

    static constexpr uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? 1u << layer : 0u;
    }
    // Mask of the named layers; unknown names add nothing (and log a warning).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // Symmetric: SetCollision(a, b, x) also sets (b, a). Takes effect on the next step, for
    // contacts that already exist too.
    static void SetCollision(int a, int b, bool collide);
    static bool GetCollision(int a, int b);
    // The layers that `layer` collides with.
    static uint32_t CollisionMask(int layer);

    // Back to the built-in names and an all-colliding matrix (tests).
    static void ResetDefaults();
};

}  // namespace bw
