// A sticker picture of the chat, from the poster's league set or the default set.
#pragma once

#include "round/AContent.h"

namespace bw {

class Sticker : public AContent {
  protected:
    EStyleContent RandomStyleContent() override;
    void Content() override;
    void SizeBeforeAssignContent() override {}
    void SizeAfterAssignContent() override;
};

}  // namespace bw
