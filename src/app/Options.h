// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// The longest run a command line may ask for: thirty days, in seconds or in frames at 60 per
// second. Counts of frames and seconds stay far inside their types.
constexpr double kMaxSeconds = 30.0 * 24 * 3600;
constexpr int64_t kMaxFrames = static_cast<int64_t>(kMaxSeconds) * 60;

struct Options {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<int> scene;
    // A screen of the start scene to open first ("settings"); it implies the start scene.
    std::string screen;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;  // ends in .png, in a folder that exists when parsed
    bool report = false;
    bool autoplay = false;
    float skill = 0.8f;            // of the autoplay bot, 0..1
    bool takeSecondChance = true;  // the bot watches the advert when offered
    bool skipTutorial = false;     // every lesson counts as done: the campaign at once
    std::string opponent;  // a character's name or asset file name; empty: the campaign's pick
    std::string dataDir;
    // Adverts: no banner and no interstitial; the desktop network's fill rate, load delay and
    // rewarded video length when given.
    bool noAds = false;
    std::optional<float> adFill;
    std::optional<float> adDelay;
    std::optional<float> adVideo;
    bool verbose = false;
    // Developer: every character bought and beaten before the first scene (see UnlockAll).
    bool unlockAll = false;
    // Developer: screens built without their decorations and effects (nothing else changes).
    bool noDecorations = false;
    // Autoplay's claim on the result screen: "x3" (the advert claim when it is ready) or "x1".
    std::string claim = "x3";
    // The language to start in ("en", "ru", "es"); empty: the stored or the system's one.
    std::string lang;
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns nothing and sets `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();
// Whether the screenshot's folder (the working folder when it names none) is still there.
bool ScreenshotFolderExists(const std::string& file);

}  // namespace bw
