// How fast the chat feed rises in rounds against a league: a steady ramp, and recurring
// boosts. Authored per league; zero values switch either mechanism off.
#pragma once

namespace bw {

class AssetReader;

// The ramp: every `period` seconds the speed grows by `increase` until it reaches `maxSpeed`.
struct SpeedIncreaseData {
    float increase = 0.0f;
    float period = 0.0f;
    float maxSpeed = 2.0f;

    static SpeedIncreaseData Read(const AssetReader& reader);
};

// The boost: after `waitSecond`, the speed climbs by `speedAdditional`, holds it for
// `timeActionSecond`, comes back down, and the cycle starts over.
struct SpeedUpData {
    float waitSecond = 0.0f;
    float timeActionSecond = 0.0f;
    float speedAdditional = 0.0f;

    bool IsInitialize() const {
        return waitSecond > 0.0f && timeActionSecond > 0.0f && speedAdditional > 0.0f;
    }

    static SpeedUpData Read(const AssetReader& reader);
};

}  // namespace bw
