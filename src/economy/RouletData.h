// The prize wheel's tuning: who must be beaten before it is offered, how long a period of
// spins lasts, how many spins a period holds, and how a spin turns.
#pragma once

#include <memory>
#include <string>

#include "platform/tween/Ease.h"

namespace bw {

class AssetReader;
class PersonSO;

class RouletData {
  public:
    static constexpr const char* Name = "RouletData";

    std::shared_ptr<PersonSO> _firstPerson;  // none keeps the wheel closed
    int _periodShowHour = 8;
    std::string _itemTemplate = "wheel_segment";  // the segment's sprite
    int _turnCount = 3;
    float _duration = 3.0f;
    Ease _ease = Ease::OutCirc;

    bool FirstPersonDefeated() const;
    int PeriodSecond() const { return _periodShowHour * 3600; }
    const std::string& ItemTemplate() const { return _itemTemplate; }
    int TurnCount() const { return _turnCount; }
    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }

    // {"firstPerson": "characters/...", "periodShowHour": 8, "itemTemplate": "...",
    //  "turnCount": 3, "duration": 3.0, "ease": "OutCirc"}; every key but firstPerson optional.
    static void Read(RouletData& asset, const AssetReader& reader);
};

}  // namespace bw
