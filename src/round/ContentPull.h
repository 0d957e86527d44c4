// A pool of one kind of chat item, created from its object template on demand. The most
// recently returned item is reused first; items are never destroyed during a round.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace bw {

class AContent;
class Transform;

class ContentPull {
  public:
    // `contentType` names the object template ("Message" or "Sticker"); a missing template
    // throws AssetError naming it.
    explicit ContentPull(std::string contentType);

    AContent* GetContent(Transform* parent = nullptr);
    void ReturnMessage(AContent* content);

    int created() const { return created_; }
    size_t pooled() const { return _contents.size(); }

  private:
    std::string _contentType;
    std::vector<Ref<AContent>> _contents;  // used as a stack
    int created_ = 0;
};

}  // namespace bw
