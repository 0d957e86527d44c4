/*
 * Hands out chat items, taking returned ones from a stack before instantiating the template.
 */
#include "round/ContentPull.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "round/AContent.h"

namespace bw {

ContentPull::ContentPull(std::string contentType) : _contentType(std::move(contentType)) {
    Templates::Get(_contentType);  // fail at set-up, not at the first item
    _contents.reserve(64);
}

AContent* ContentPull::GetContent(Transform* parent) {
    AContent* content = nullptr;
    // Entries whose reference yields null are dropped on the way. A reused item keeps its present
    // parent, because `parent` only matters for a new one.
    while (!_contents.empty() && !content) {
        content = _contents.back().Get();
        _contents.pop_back();
    }
    if (!content) {
        GameObject* object = Instantiate(_contentType, parent);
        content = object ? object->GetComponent<AContent>() : nullptr;
        if (!content)
            throw AssetError("object template '" + _contentType + "' has no chat item component");
        ++created_;
    }
    content->SetContentPull(this);
    return content;
}

void ContentPull::ReturnMessage(AContent* content) {
    // Return an item once per GetContent: duplicates are not filtered.
    _contents.emplace_back(content);
}

}  // namespace bw
