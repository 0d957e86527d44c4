/*
 * Keeps one process-wide table of layer names and collision bit masks, and answers name and mask
 * lookups from it. Row a of the matrix has bit b set when layers a and b collide, and both
 * directions are written together so either row can be read alone. Matrix changes are passed on to
 * PhysicsWorld, which refilters its fixtures; renaming a layer touches only the table.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace bw {

namespace {
struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<uint32_t, PhysicsLayers::kCount> matrix;
    LayerTable() { Reset(); }
    void Reset() {
        // Clearing first drops names added since the last reset.
        for (auto& n : names)
            n.clear();
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[8] = "Platform";
        names[9] = "DeathTrigger";
        names[10] = "Player";
        matrix.fill(PhysicsLayers::kAllLayers);
    }
};
LayerTable& Table() {
    static LayerTable table;
    return table;
}
bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
}  // namespace

// The lowest index wins when two layers share a name. Unnamed slots are skipped, so an empty name
// gives -1 rather than 3.
int PhysicsLayers::NameToLayer(std::string_view name) {
    const auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

// The view points into the table, so renaming the layer or resetting can leave it dangling.
std::string_view PhysicsLayers::LayerToName(int layer) {
    if (!InRange(layer)) return {};
    return Table().names[static_cast<size_t>(layer)];
}

void PhysicsLayers::SetLayerName(int layer, std::string_view name) {
    if (!InRange(layer)) {
        Log::Warning("PhysicsLayers: layer " + std::to_string(layer) + " is out of range");
        return;
    }
    Table().names[static_cast<size_t>(layer)].assign(name);
}

// With the default names, "Default" and "Player" give 1 | 1 << 10 = 0x401.
uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("PhysicsLayers: no layer named '" + std::string(name) + "'");
        else
            mask |= MaskOf(layer);
    }
    return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto& m = Table().matrix;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    // The rows are symmetric, so comparing row a alone shows whether anything changed and spares
    // an unneeded refilter.
    const uint32_t before = m[ua];
    if (collide) {
        m[ua] |= MaskOf(b);
        m[ub] |= MaskOf(a);
    } else {
        m[ua] &= ~MaskOf(b);
        m[ub] &= ~MaskOf(a);
    }
    if (m[ua] != before) PhysicsWorld::Get().OnCollisionMatrixChanged();
}

bool PhysicsLayers::GetCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Table().matrix[static_cast<size_t>(a)] & MaskOf(b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
    return InRange(layer) ? Table().matrix[static_cast<size_t>(layer)] : 0u;
}

void PhysicsLayers::ResetDefaults() {
    Table().Reset();
    PhysicsWorld::Get().OnCollisionMatrixChanged();
}

}  // namespace bw
