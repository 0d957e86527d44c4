#include "app/Options.h"

#include <charconv>

namespace bw {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string UsageText() {
    return "Usage: brindlewick [options]\n"
           "  --headless          run without a window or sound (fixed 1/60 s frames)\n"
           "  --seed N            seed of the random source (same seed, same run)\n"
           "  --scene INDEX       start in scene INDEX instead of the preload scene\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of unscaled game time\n"
           "  --screenshot FILE   write the last frame as PNG at exit\n"
           "  --report            print one JSON line describing the run at exit\n"
           "  --autoplay          a bot steers the avatar through the normal finger input\n"
           "  --skill S           the bot's skill from 0 (hopeless) to 1 (best); default 0.8\n"
           "  --no-second-chance  the bot turns down the second chance instead of watching\n"
           "  --opponent NAME     fight this character (its name or asset file name) in its "
           "league\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --no-ads            show no banner and no interstitial (rewarded videos stay)\n"
           "  --ad-fill F         share of advert loads that fill, 0..1\n"
           "  --ad-delay S        seconds an advert takes to load\n"
           "  --ad-video S        seconds of a rewarded video\n"
           "  --verbose           write debug lines to the log\n"
           "  --help, --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--skill") {
            float skill = 0.0f;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &skill) || !(skill >= 0.0f && skill <= 1.0f)) {
                *error = "--skill needs a number from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.skill = skill;
        } else if (a == "--no-second-chance") {
            o.takeSecondChance = false;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--ad-fill") {
            float fill = 0.0f;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &fill) || !(fill >= 0.0f && fill <= 1.0f)) {
                *error = "--ad-fill needs a number from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.adFill = fill;
        } else if (a == "--ad-delay" || a == "--ad-video") {
            float seconds = 0.0f;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &seconds) || !(seconds >= 0.0f && seconds <= 3600.0f)) {
                *error = a + " needs seconds from 0 to 3600, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--ad-delay" ? o.adDelay : o.adVideo) = seconds;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seed") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &o.seed)) {
                *error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--scene") {
            int scene = 0;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &scene) || scene < 0) {
                *error = "--scene needs a build index (0 or more), not '" + *v + "'";
                return std::nullopt;
            }
            o.scene = scene;
        } else if (a == "--frames") {
            int64_t frames = 0;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &frames) || frames <= 0) {
                *error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = frames;
        } else if (a == "--seconds") {
            double seconds = 0;
            if (!(v = value(i, a))) return std::nullopt;
            if (!ParseNumber(*v, &seconds) || !(seconds > 0)) {
                *error = "--seconds needs a positive number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = seconds;
        } else if (a == "--screenshot") {
            if (!(v = value(i, a))) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--opponent") {
            if (!(v = value(i, a))) return std::nullopt;
            o.opponent = *v;
        } else if (a == "--data-dir") {
            if (!(v = value(i, a))) return std::nullopt;
            o.dataDir = *v;
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.frames && o.seconds) {
        *error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return o;
}

}  // namespace bw
