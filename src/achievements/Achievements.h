// The achievements' façade. Gameplay reports events here; the kits of the "AchievementsData"
// asset turn them into progress. Loaded on first use; without the asset every call does nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/AchievementKits.h"
#include "platform/core/Event.h"

namespace bw {

class Achievements {
  public:
    // One kit as the screen would show it now, for the run report.
    struct KitStatus {
        int id = 0;
        std::string name;
        int stages = 0;
        int done = 0;      // stages done
        int claimed = 0;   // stages claimed
        int stage = 0;     // the stage on offer (first unclaimed), 1-based; 0 once all are claimed
        int progress = 0;  // towards the first stage not done yet
        int target = 0;    // of that stage; 0 once every stage is done
        bool claimable = false;  // the stage on offer is done: a reward waits
    };

    // Groups' reports take the asset's name: a character's (its resource name or its own
    // `assetName`), a finishing move's.
    static void Grow(EAchievementsGroup group, std::string_view assetName) {
        Grow(group, AchievementArg::Asset(assetName));
    }
    // `context` points at an int (the amount) or is null (one step).
    static void Grow(EAchievement achievement, const void* context);
    static void Grow(EAchievement achievement, const AchievementArg& argument);
    static void Grow(EAchievementsGroup group, const AchievementArg& argument);

    // The start screen switches reports back on; a tutorial round switches them off.
    static void Initialization() { IsDisable = false; }
    static inline bool IsDisable = false;

    // Checks every kit, then answers whether some kit's first unclaimed stage is done.
    static bool IsUnlock();
    // Every kit's rules, masks and progress back to the start.
    static void Reset();
    // Turns progress into done stages for every kit (screen, badge, claim).
    static void CheckAll();
    static AchievementsData* data();
    // Checks every kit (as the screen does when it opens), then describes each in list order.
    static std::vector<KitStatus> Status();

    // Reports seen by the façade, disabled or not (the call sites' own tests read them).
    static int64_t GrowCount(EAchievement achievement);
    static void ResetCountsForTests();
    // Forgets the loaded kits, as a new process would; the next use reads the store again.
    static void Unload();
    // Uses the given kits instead of the authored asset (tests).
    static void UseData(std::shared_ptr<AchievementsData> data);

  private:
    static void Activate(std::shared_ptr<AchievementsData> data);
    static inline std::shared_ptr<AchievementsData> _data;
    static inline bool _loaded = false;
    static inline ListenerToken _resetToken = 0;
    static inline std::array<int64_t, 64> grown_{};
};

}  // namespace bw
