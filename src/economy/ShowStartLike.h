// A label with the player's character's start likes (its own and those bought), written on
// its first frame.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Text;

class ShowStartLike : public Component {
  public:
    Ref<Text> startLikes;

    std::string StartLikes();

  protected:
    void Start() override { StartLikes(); }
};

}  // namespace bw
