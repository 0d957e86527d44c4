#pragma once
// Where every rectangle under a transform stands, in walk order: two layouts compare equal only
// when every rectangle has the same place and size.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bw::test {

struct Placed {
    std::string name;
    Vec3 position;
    Vec2 size;
    bool operator==(const Placed&) const = default;
};

inline void Collect(const Transform* t, std::vector<Placed>& out) {
    if (const RectTransform* rt = RectTransform::Of(t->gameObject()))
        out.push_back({t->gameObject()->name(), t->localPosition(), rt->size()});
    for (const Transform* child : t->children())
        Collect(child, out);
}

}  // namespace bw::test
