// What a screen that offers a rewarded video does around it.
#pragma once

namespace bw {

class IAdvertisingActions {
  public:
    virtual ~IAdvertisingActions() = default;
    // A rewarded video has started (whichever button asked for it).
    virtual void StartVideo() = 0;
    // The video this screen's button started was watched to the end: grant the benefit.
    virtual void GetReward() = 0;
    // Whether the offering button should be pressable.
    virtual void Refresh(bool enable) = 0;
};

}  // namespace bw
