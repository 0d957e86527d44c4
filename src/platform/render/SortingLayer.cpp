/*
 * Translates between layer names and numbers by scanning one constant table in either direction,
 * so a new layer needs a row here besides its constant in the class.
 */
#include "platform/render/SortingLayer.h"

namespace bw {
namespace {

struct NamedLayer {
    std::string_view name;
    int value;
};

constexpr NamedLayer kLayers[] = {
    {"Background", SortingLayer::kBackground},
    {"Default", SortingLayer::kDefault},
    {"Player", SortingLayer::kPlayer},
    {"TutorialBackdrop", SortingLayer::kTutorialBackdrop},
    {"Tutorial", SortingLayer::kTutorial},
};

}  // namespace

// The match is exact and case-sensitive: "player" finds nothing.
std::optional<int> SortingLayer::NameToValue(std::string_view name) {
    for (const NamedLayer& l : kLayers)
        if (l.name == name) return l.value;
    return std::nullopt;
}

std::string_view SortingLayer::ValueToName(int value) {
    for (const NamedLayer& l : kLayers)
        if (l.value == value) return l.name;
    return {};
}

}  // namespace bw
