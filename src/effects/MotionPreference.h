// The player's wish for less motion ("ReducedMotion", 0 or 1, kept in the preferences): with it
// the decorations stand still and the like and dislike effects take the straight way to their
// counter. Also the switch that leaves decorations out of the screens altogether, for runs that
// check that decorations change nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

class MotionPreference {
  public:
    static constexpr std::string_view REDUCED_MOTION = "ReducedMotion";

    static bool IsReduced();
    static void SetReduced(bool reduced);
    // Changes with every SetReduced, so a decoration on screen follows a change at once.
    static uint32_t Version() { return version_; }

  private:
    static inline uint32_t version_ = 0;
};

// Whether the screens are built with their decorations and effects (on unless the command line
// says otherwise).
class DecorationSwitch {
  public:
    static bool On() { return on_; }
    static void Set(bool on) { on_ = on; }

  private:
    static inline bool on_ = true;
};

// What a decoration asks each frame: should it stand still? Reads the preference on the first
// ask and again only after it changed.
class MotionWatch {
  public:
    bool Still() {
        if (!known_ || seen_ != MotionPreference::Version()) {
            seen_ = MotionPreference::Version();
            still_ = MotionPreference::IsReduced();
            known_ = true;
        }
        return still_;
    }

  private:
    uint32_t seen_ = 0;
    bool known_ = false;
    bool still_ = false;
};

}  // namespace bw
