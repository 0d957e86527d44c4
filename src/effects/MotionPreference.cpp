/*
 * Reads and writes the stored 0-or-1 setting; each write also moves the version that MotionWatch
 * compares.
 */
#include "effects/MotionPreference.h"

#include "platform/storage/Prefs.h"

namespace bw {

bool MotionPreference::IsReduced() {
    return Prefs::GetInt(REDUCED_MOTION, 0, {0, 1}) == 1;
}

void MotionPreference::SetReduced(bool reduced) {
    Prefs::SetInt(REDUCED_MOTION, reduced ? 1 : 0);
    ++version_;
}

}  // namespace bw
