#include "selection/LeagueSelect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bw {

namespace {
// An item this close to the middle is the selected one already.
constexpr float kCentred = 0.05f;
}  // namespace

void LeagueSelect::Click() {
    Transform* own = transform();
    Transform* row = own->parent();
    const float x = own->position().x;
    if (!row || std::fabs(x) <= kCentred) return;
    Vec3 p = row->position();
    p.x += x > 0.0f ? -_step : _step;
    row->SetPosition(p);
}

}  // namespace bw
