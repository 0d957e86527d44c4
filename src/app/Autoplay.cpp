#include "app/Autoplay.h"

#include "app/Options.h"

namespace bw {

std::unique_ptr<Autoplay> Autoplay::FromOptions(const Options& options) {
    if (!options.autoplay) return nullptr;
    // Its own stream, derived from the run's seed: the same seed gives the same bot.
    return std::make_unique<Autoplay>(options.skill, options.seed ^ 0xa5a5a5a5u,
                                      options.takeSecondChance, options.claim != "x1");
}

}  // namespace bw
