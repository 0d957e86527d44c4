// A sticker picture of the chat, from the poster's league set or the default set.
#pragma once

#include "round/AContent.h"

namespace bw {

class SentimentMark;

class Sticker : public AContent {
  protected:
    void Awake() override;
    EStyleContent RandomStyleContent() override;
    void Content() override;
    void SizeBeforeAssignContent() override {}
    void SizeAfterAssignContent() override;
    void ApplySize() override;

  private:
    SentimentMark* _mark = nullptr;
};

}  // namespace bw
