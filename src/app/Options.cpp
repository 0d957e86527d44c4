/*
 * Turns the argument list into an Options value, or into one message that says what was wrong.
 * ParseOptions walks the arguments once and hands numbers to ParseNumber and the screenshot name
 * to CheckScreenshotPath, and it stops at the first bad argument. Rules that tie two options
 * together are checked after the walk, so the order on the command line does not matter to them.
 * The screen names, both for the check and for the usage text, come from ScreenRequest.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "shell/LoadScene.h"
#include "shell/ScreenRequest.h"

namespace bw {

namespace {
// Numbers beyond the type's range fail here (from_chars reports them) rather than wrapping.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
    // Both branches compare their stopping point with this end, so a number followed by anything
    // else is refused: "12x" stops at the x and fails.
    const char* end = text.data() + text.size();
#ifdef __EMSCRIPTEN__
    // The page's libc++ has no from_chars for floating types; strtod gives the same verdicts
    // once the forms from_chars turns down are turned down first: leading space, a plus sign,
    // hexadecimal.
    if constexpr (std::is_floating_point_v<T>) {
        // The cast matters because isspace is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (text.empty() || text.find_first_of("xX") != std::string::npos ||
            std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
            return false;
        char* stop = nullptr;
        // The conversion sets errno on a range error but does not clear it on success, so a stale
        // ERANGE would turn down a good number.
        errno = 0;
        T value;
        if constexpr (std::is_same_v<T, float>)
            value = std::strtof(text.c_str(), &stop);
        else
            value = static_cast<T>(std::strtod(text.c_str(), &stop));
        if (errno == ERANGE || stop != end) return false;
        *out = value;
        return true;
    } else
#endif
    {
        // For an unsigned type a minus sign is no match, so "-1" fails rather than becoming a huge
        // value. On "12x" the 12 is already stored in *out when false is returned, so a caller
        // must not use *out after a failure.
        auto [ptr, ec] = std::from_chars(text.data(), end, *out);
        return ec == std::errc() && ptr == end;
    }
}

// Ignores case for ASCII letters only, whatever the locale: "Shot.PNG" passes.
bool EndsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".png";
}

// The screenshot goes into a folder that is already there: a mistyped path must not leave new
// folders behind.
bool CheckScreenshotPath(const std::string& file, std::string* error) {
    // The length test on the last path component refuses a bare extension: "shots/.png" ends
    // correctly, but its file name is just 4 characters long.
    if (file.empty() || !EndsWithPng(file) ||
        std::filesystem::path(file).filename().string().size() <= 4) {
        *error = "--screenshot needs a file name ending in .png, not '" + file + "'";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A plain "shot.png" has no folder part and goes into the working folder, so there is nothing
    // to look up.
    if (folder.empty()) return true;
    // With an error code is_directory returns false instead of throwing, so a folder that cannot
    // be examined is reported like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        *error = "--screenshot: no folder '" + folder.string() + "' to write '" +
                 std::filesystem::path(file).filename().string() + "' into";
        return false;
    }
    return true;
}
}  // namespace

// Repeats the folder test of CheckScreenshotPath without a message, because the folder can
// disappear between parsing and the end of a run.
bool ScreenshotFolderExists(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

std::string UsageText() {
    // The screens are listed from the same table --screen checks, so scripts can read them here.
    std::string screens;
    for (std::string_view name : ScreenRequest::Known())
        screens += (screens.empty() ? "" : ", ") + std::string(name);
    return "Usage: brindlewick [options]\n"
           "  --headless          run without a window or sound (fixed 1/60 s frames)\n"
           "  --seed N            seed of the random source (same seed, same run)\n"
           "  --scene INDEX       start in scene INDEX instead of the preload scene\n"
           "  --screen NAME       start on a screen of the start scene: " +
           screens +
           "\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of unscaled game time\n"
           "  --screenshot FILE   write the last frame as PNG at exit\n"
           "  --report            print one JSON line describing the run at exit\n"
           "  --autoplay          a bot steers the avatar through the normal finger input\n"
           "  --skill S           the bot's skill from 0 (hopeless) to 1 (best); default 0.8\n"
           "  --no-second-chance  the bot turns down the second chance instead of watching\n"
           "  --skip-tutorial     mark every tutorial lesson done and go straight to the campaign\n"
           "  --opponent NAME     fight this character (its name or asset file name, any case) in "
           "its league\n"
           "  --lang en|ru|es     start in English, Russian or Spanish (and remember it)\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --no-ads            show no banner and no interstitial (rewarded videos stay)\n"
           "  --ad-fill F         share of advert loads that fill, 0..1\n"
           "  --ad-delay S        seconds an advert takes to load\n"
           "  --ad-video S        seconds of a rewarded video\n"
           "  --claim x1|x3       the bot's claim of a won reward: plain, or x3 after an advert "
           "(default)\n"
           "  --unlock-all        developer: every character bought and beaten, coins emptied\n"
           "  --no-decorations    developer: no decorations or effects on any screen\n"
           "  --verbose           write debug lines to the log\n"
           "  --help              print this text and exit\n"
           "  --version           print the version (and the git revision of the build)\n";
}

// The list must not contain the program name, since the first entry is already read as an option.
// A repeated option overwrites the earlier one: "--seed 1 --seed 2" leaves 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Takes i by reference and steps it onto the value, so the loop does not read that value as an
    // option next. Whatever follows is taken, even another flag: "--lang --report" fails as a bad
    // language. The pointer leads into args and copies nothing.
    auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Names are compared whole, so "--seed=5" is an unknown option; the value has to be the
        // next argument.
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
            // The range is written as a negated "inside" test because "nan" parses as a number and
            // every comparison with it is false. Testing for below 0 or above 1 would let it
            // through.
            if (!ParseNumber(*v, &skill) || !(skill >= 0.0f && skill <= 1.0f)) {
                *error = "--skill needs a number from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.skill = skill;
        } else if (a == "--no-second-chance") {
            o.takeSecondChance = false;
        } else if (a == "--skip-tutorial") {
            o.skipTutorial = true;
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
            // Zero is allowed here, and the negated test turns down "nan" and "inf" as well.
            if (!ParseNumber(*v, &seconds) || !(seconds >= 0.0f && seconds <= 3600.0f)) {
                *error = a + " needs seconds from 0 to 3600, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--ad-delay" ? o.adDelay : o.adVideo) = seconds;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--unlock-all") {
            o.unlockAll = true;
        } else if (a == "--no-decorations") {
            o.noDecorations = true;
        } else if (a == "--lang") {
            if (!(v = value(i, a))) return std::nullopt;
            if (*v != "en" && *v != "ru" && *v != "es") {
                *error = "--lang needs en, ru or es, not '" + *v + "'";
                return std::nullopt;
            }
            o.lang = *v;
        } else if (a == "--claim") {
            if (!(v = value(i, a))) return std::nullopt;
            if (*v != "x1" && *v != "x3") {
                *error = "--claim needs x1 or x3, not '" + *v + "'";
                return std::nullopt;
            }
            o.claim = *v;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad argument later in the list still yields an
            // error instead of the help.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seed") {
            if (!(v = value(i, a))) return std::nullopt;
            // Parses straight into the result, which is harmless because a failure discards the
            // whole Options.
            if (!ParseNumber(*v, &o.seed)) {
                *error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            // Zero is a valid seed and also the default, so a separate flag has to record that one
            // was given.
            o.seedGiven = true;
        } else if (a == "--scene") {
            int scene = 0;
            if (!(v = value(i, a))) return std::nullopt;
            // Only the form and the sign are checked here; whether such a scene exists is answered
            // by Application::HasScene.
            if (!ParseNumber(*v, &scene) || scene < 0) {
                *error = "--scene needs a build index (0 or more), not '" + *v + "'";
                return std::nullopt;
            }
            o.scene = scene;
        } else if (a == "--frames") {
            int64_t frames = 0;
            if (!(v = value(i, a))) return std::nullopt;
            // The limit works out at 30 * 24 * 3600 * 60 = 155,520,000 frames.
            if (!ParseNumber(*v, &frames) || frames <= 0 || frames > kMaxFrames) {
                *error = "--frames needs a positive whole number up to " +
                         std::to_string(kMaxFrames) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = frames;
        } else if (a == "--seconds") {
            double seconds = 0;
            if (!(v = value(i, a))) return std::nullopt;
            // Zero is refused here, unlike for the advert times, because it would ask for a run of
            // no length.
            if (!ParseNumber(*v, &seconds) || !std::isfinite(seconds) || !(seconds > 0) ||
                seconds > kMaxSeconds) {
                *error = "--seconds needs a positive number up to " +
                         std::to_string(static_cast<int64_t>(kMaxSeconds)) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = seconds;
        } else if (a == "--screenshot") {
            if (!(v = value(i, a))) return std::nullopt;
            // The check has already written its own message to *error.
            if (!CheckScreenshotPath(*v, error)) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--screen") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!ScreenRequest::IsKnown(*v)) {
                std::string names;
                for (std::string_view s : ScreenRequest::Known())
                    names += (names.empty() ? "" : ", ") + std::string(s);
                *error = "--screen: no screen named '" + *v + "'; the screens are " + names;
                return std::nullopt;
            }
            o.screen = *v;
        } else if (a == "--opponent") {
            if (!(v = value(i, a))) return std::nullopt;
            // An empty name stands for the campaign's pick in Options, so accepting one would
            // silently ignore the option.
            if (v->empty()) {
                *error = "--opponent needs a character's name, not an empty one";
                return std::nullopt;
            }
            o.opponent = *v;
        } else if (a == "--data-dir") {
            if (!(v = value(i, a))) return std::nullopt;
            if (v->empty()) {
                *error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Done after the loop so that "--scene 1 --screen settings" and the reverse order give the
    // same result.
    if (!o.screen.empty()) {
        // Every named screen lives on the start scene.
        if (o.scene && *o.scene != kSceneStart) {
            *error = "--screen opens a screen of the start scene (1), not of scene " +
                     std::to_string(*o.scene);
            return std::nullopt;
        }
        // Fills in the scene when only --screen was given; otherwise it already has this value.
        o.scene = kSceneStart;
    }
    // Tests whether each limit was given, not its value, so any pair is refused, even one that
    // describes the same length.
    if (o.frames && o.seconds) {
        *error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return o;
}

}  // namespace bw
