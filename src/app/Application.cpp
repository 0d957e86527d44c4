#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/FramePacer.h"
#include "app/PageHooks.h"
#include "avatar/AvatarReport.h"
#include "effects/MotionPreference.h"
#include "scoring/RoundReport.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialRule.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <thread>

#include "achievements/Achievements.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "economy/RouletView.h"
#include "economy/WalletControls.h"
#include "outcome/RoundLog.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/locale/Localization.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindowFit.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "round/FeedReport.h"
#include "round/RoundTypes.h"
#include "scenes/Scenes.h"
#include "scoring/BossShower.h"
#include "scoring/Combo.h"
#include "selection/SelectionReport.h"
#include "selection/StartController.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/PausePanel.h"
#include "shell/SOLocalizer.h"
#include "shell/ScreenRequest.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/OnlineServices.h"

namespace bw {

namespace {
// The window's size at the end of the last run, in screen points; beyond the range a stored
// value is clamped, and FitWindow then holds it to the display.
constexpr std::string_view kPrefWindowWidth = "WindowWidth";
constexpr std::string_view kPrefWindowHeight = "WindowHeight";
[[maybe_unused]] constexpr Prefs::IntRange kWindowSizeRange{0, 16384};  // not in a page

int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Frames follow the display's refresh where presents wait for it, else the game's target rate
// (60 per second unless it asks otherwise).
FramePacer::Nanos FramePeriod(const SdlRenderer& renderer) {
    int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    if (renderer.VSync() && renderer.RefreshRate() >= 30 && renderer.RefreshRate() <= 360)
        rate = renderer.RefreshRate();
    return 1'000'000'000 / rate;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct OpponentChoice {
    std::shared_ptr<PersonSO> person;
    std::shared_ptr<LeagueSO> league;
};

// Whether a phrase table of any language names the character `key` (lower-cased), so a name
// seen in one language still finds the character whatever the current language is.
bool NamedInATable(const PersonSO& person, const std::string& key) {
    const std::string path = "Characters/" + SOLocalizer::AssetWord(person.assetName) + "/Name";
    for (const PhraseTable& table : Localization::Languages())
        if (const Phrase* name = table.Find(path); name && Lowered(name->text) == key) return true;
    return false;
}

// --opponent: the character of that name or asset file name, in any case, in the first league
// holding it (the campaign before the quick-match, roster and tutorial leagues). Reads the
// league assets only, never the save, so a wrong name is refused before any file is touched.
std::optional<OpponentChoice> FindOpponentByName(const std::string& wanted, std::string* error) {
    try {
        if (!Resources::Exists("LeaguesData")) {
            *error = "--opponent: the league catalogue is missing";
            return std::nullopt;
        }
        const auto data = Resources::Load<LeaguesData>("LeaguesData");
        std::vector<std::shared_ptr<LeagueSO>> leagues = data->leagues;
        leagues.insert(leagues.end(), {data->tested, data->single, data->_turorial});
        const std::string key = Lowered(wanted);
        std::vector<std::string> known;
        for (const auto& league : leagues) {
            if (!league) continue;
            for (const auto& person : league->persons) {
                if (!person) continue;
                if (Lowered(person->name) == key || Lowered(person->assetName) == key ||
                    NamedInATable(*person, key))
                    return OpponentChoice{person, league};
                if (std::find(known.begin(), known.end(), person->name) == known.end())
                    known.push_back(person->name);
            }
        }
        std::string list;
        for (const std::string& name : known)
            list += (list.empty() ? "'" : ", '") + name + "'";
        *error = "--opponent: no character named '" + wanted + "'; the characters are " + list;
    } catch (const AssetError& e) {
        *error = e.what();
    }
    return std::nullopt;
}
}  // namespace

namespace {
// The simulated network: its behaviour from AdSettings and the flags, its texts from the
// shell's table, its random stream from the run's seed.
std::shared_ptr<DesktopAdNetwork> MakeAdNetwork(const Options& options, uint64_t seed) {
    const AdSettings& settings = AdSettings::Get();
    DesktopAdSettings s;
    s.fillRate = options.adFill.value_or(settings.fillRate);
    s.loadDelaySeconds = options.adDelay.value_or(settings.loadDelaySeconds);
    s.videoSeconds = options.adVideo.value_or(settings.videoSeconds);
    s.skippable = settings.skippable;
    s.seed = seed;
    s.deviceId = settings.testDeviceId;
    s.testUnitIds = {settings.test.bannerId, settings.test.interstitialId,
                     settings.test.rewardedId};
    AdSettings::FillScreenTexts(s);
    return std::make_shared<DesktopAdNetwork>(std::move(s));
}
}  // namespace

std::string Application::ReportJson(int64_t frames) const {
    nlohmann::ordered_json report;
    Engine* engine = Engine::Current();
    report["scene"] = engine && engine->activeScene() ? engine->activeScene()->buildIndex() : -1;
    report["frames"] = frames;
    report["prefs"] = {{"PrivacyPolicy", Prefs::GetInt("PrivacyPolicy", 0)}};
    report["language"] = Localization::CurrentCode();
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    report["player"] = player && player->personData ? player->personData->name : "";
    report["opponent"] = opponent && opponent->personData ? opponent->personData->name : "";
    const FeedReport& feed = FeedReport::Last();
    nlohmann::ordered_json f;
    f["seconds"] = std::round(feed.seconds * 1000.0) / 1000.0;
    f["live"] = feed.live;
    f["created"] = {{"Message", feed.createdMessages}, {"Sticker", feed.createdStickers}};
    f["recycled"] = feed.recycled;
    f["speed"] = feed.speed;
    f["names"] = feed.names;
    nlohmann::ordered_json items;
    for (EContent kind : {EContent::Message, EContent::Sticker}) {
        const int k = static_cast<int>(kind);
        nlohmann::ordered_json counts;
        for (ESent sent : {ESent::Good, ESent::Bad})
            counts[std::string(ToString(sent))] = feed.sentiments[k][static_cast<int>(sent)];
        for (EStyleContent style : {EStyleContent::Start, EStyleContent::Normal,
                                    EStyleContent::Unique, EStyleContent::ForPerson})
            counts[std::string(ToString(style))] = feed.styles[k][static_cast<int>(style)];
        items[std::string(ToString(kind))] = counts;
    }
    f["items"] = items;
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const auto& [seconds, speed] : feed.speedSamples)
        samples.push_back({seconds, std::round(static_cast<double>(speed) * 1000.0) / 1000.0});
    f["speed_samples"] = samples;
    f["boosts"] = feed.boosts;
    report["feed"] = f;
    const AdReport& ads = AdMobManager::Report();
    report["ads"] = {{"rewarded_shown", ads.rewardedShown},
                     {"rewarded_earned", ads.rewardedEarned},
                     {"interstitial_shown", ads.interstitialShown}};
    const AnalyticsCounts events = OnlineServices::EventCounts();
    report["events"] = {{"written", events.written}, {"dropped", events.dropped}};
    const AvatarReport& avatar = AvatarReport::Last();
    nlohmann::ordered_json a;
    a["jumps"] = avatar.jumps;
    a["touches"] = avatar.touches;
    a["deaths"] = avatar.deaths;
    const double alive =
        avatar.aliveSeconds + (avatar.lifeStart >= 0.0 ? Time::time() - avatar.lifeStart : 0.0);
    a["alive_seconds"] = std::round(alive * 1000.0) / 1000.0;
    report["avatar"] = a;
    const Input::PointerCounts& pointer = Input::Counts();
    report["pointer"] = {
        {"presses", pointer.presses}, {"releases", pointer.releases}, {"drags", pointer.drags}};
    const RoundReport& round = RoundReport::Last();
    if (round.started) {
        auto side = [](const Score& s) {
            return nlohmann::ordered_json{
                {"like", s.like}, {"dislike", s.dislike}, {"diff", s.diffScore}};
        };
        nlohmann::ordered_json r;
        r["target"] = round.target;
        r["player"] = side(round.player);
        r["opponent"] = side(round.opponent);
        r["ended_by"] = round.endedBy ? nlohmann::ordered_json(round.endedBy) : nullptr;
        r["result"] =
            round.endedBy ? nlohmann::ordered_json(round.Won() ? "win" : "lose") : nullptr;
        r["second_chance"] = round.secondChance;
        r["start"] = {{"player", round.startPlayer}, {"opponent", round.startOpponent}};
        auto additions = [](const RoundReport::Additions& counts) {
            return nlohmann::ordered_json{{"likes", counts.likes},
                                          {"dislikes", counts.dislikes},
                                          {"dislikes_counted", counts.dislikesCounted}};
        };
        r["additions"] = {{"player", additions(round.additions[0])},
                          {"opponent", additions(round.additions[1])}};
        report["round"] = r;
    } else {
        report["round"] = nullptr;
    }
    const GuestReport& guest = GuestReport::Last();
    if (guest.present)
        report["guest"] = {
            {"name", guest.name}, {"likes", guest.likes}, {"dislikes", guest.dislikes}};
    else
        report["guest"] = nullptr;
    const ComboReport& combo = ComboReport::Last();
    report["combo"] = {
        {"runs", combo.runs}, {"extra_likes", combo.extraLikes}, {"praises", combo.praises}};
    const std::string device = Audio::DeviceName();
    nlohmann::ordered_json played;
    for (int i = 0; i < kAudioNotificationsCount; ++i) {
        const auto name = static_cast<AudioNotifications>(i);
        played[std::string(ToString(name))] = AudioManager::Played(name);
    }
    report["audio"] = {{"device", device.empty() ? nlohmann::ordered_json(nullptr)
                                                 : nlohmann::ordered_json(device)},
                       {"played", played}};
    const auto& rounds = RoundLog::Rounds();
    auto claimed = [](const char* how) {
        return how ? nlohmann::ordered_json(how) : nlohmann::ordered_json(nullptr);
    };
    if (!rounds.empty()) {
        const RoundRecord& last = rounds.back();
        report["result"] = {{"outcome", ToString(last.outcome)},
                            {"reward", last.reward},
                            {"claimed", claimed(last.claimed)},
                            {"paid", last.paid}};
    } else {
        report["result"] = nullptr;
    }
    report["wallet"] = {{"start", walletStart_}, {"end", Money::Instance().getValue()}};
    report["wheel"] = {{"spins", RouletLog::Last().spins}, {"prizes", RouletLog::Last().prizes}};
    if (const StartReport& start = StartReport::Last(); start.shown)
        report["start"] = {
            {"opponent", start.opponent}, {"league", start.league}, {"left", start.left}};
    else
        report["start"] = nullptr;
    const SelectionReport& selection = SelectionReport::Last();
    if (selection.open)
        report["selection"] = {{"league", selection.league},
                               {"character", selection.character},
                               {"card", selection.card}};
    else
        report["selection"] = nullptr;
    nlohmann::ordered_json done = nlohmann::ordered_json::array();
    nlohmann::ordered_json claimedKits = nlohmann::ordered_json::array();
    nlohmann::ordered_json kits = nlohmann::ordered_json::array();
    for (const Achievements::KitStatus& k : Achievements::Status()) {
        if (k.done > 0) done.push_back(k.name);
        if (k.claimed > 0) claimedKits.push_back(k.name);
        kits.push_back({{"id", k.id},
                        {"name", k.name},
                        {"stage", k.stage},
                        {"stages", k.stages},
                        {"done", k.done},
                        {"claimed", k.claimed},
                        {"progress", k.progress},
                        {"target", k.target},
                        {"claimable", k.claimable}});
    }
    report["achievements"] = {{"done", done}, {"claimed", claimedKits}, {"kits", kits}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RoundRecord& r : rounds)
        list.push_back({{"player", r.player},
                        {"opponent", r.opponent},
                        {"target", r.target},
                        {"player_diff", r.playerDiff},
                        {"opponent_diff", r.opponentDiff},
                        {"outcome", ToString(r.outcome)},
                        {"reward", r.reward},
                        {"claimed", claimed(r.claimed)},
                        {"paid", r.paid},
                        {"ended_by", claimed(r.endedBy)},
                        {"second_chance", r.secondChance}});
    report["rounds"] = list;
    nlohmann::ordered_json completed = nlohmann::ordered_json::array();
    for (const auto& rule : TutorialLessons::AllRules())
        if (rule->IsCompleted()) completed.push_back(rule->name);
    nlohmann::ordered_json duels = nlohmann::ordered_json::array();
    for (const TutorialReport::Duel& d : TutorialReport::Last().duels)
        duels.push_back({{"opponent", d.opponent}, {"outcome", d.outcome}});
    report["tutorial"] = {{"completed", completed}, {"duels", duels}};
    return report.dump();
}

// What the frames of a run share. It lives on the heap: in a page the frames come after the
// stack that began the run has unwound.
struct Application::RunState {
    std::unique_ptr<EventLog> eventLog;
    std::unique_ptr<SdlRenderer> renderer;
    WindowSize openedWindow;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Autoplay> autoplay;
    std::optional<FramePacer> pacer;
    int64_t frames = 0;
    int exitCode = 0;
    // Headless runs draw only the frame a screenshot needs: the picture changes nothing else.
    bool drawThisFrame = false;
};

#ifndef __EMSCRIPTEN__
int Application::Run() {
    int code = 1;
    Run([&code](int c) { code = c; });
    return code;
}
#endif

void Application::Run(std::function<void(int)> done) {
    Log::SetLevel(options_.verbose ? LogLevel::Debug : LogLevel::Info);
    // A wrong name is a mistake on the command line: refused before the data folder exists.
    std::optional<OpponentChoice> opponent;
    if (!options_.opponent.empty()) {
        std::string why;
        if (!(opponent = FindOpponentByName(options_.opponent, &why))) {
            std::fprintf(stderr, "brindlewick: %s\n", why.c_str());
            return done(2);
        }
    }
    // The data folder before anything can read or write it: chosen, locked, tidied.
    if (const DataFolder::Opened folder = DataFolder::Open(options_.dataDir); !folder.ok()) {
        std::fprintf(stderr, "brindlewick: %s\n", folder.message.c_str());
        return done(folder.ExitCode());
    }
    auto run = std::make_shared<RunState>();
    // Events go to the data folder's log from here; it is written out and closed at exit.
    run->eventLog = std::make_unique<EventLog>();
    const uint64_t seed =
        options_.seedGiven
            ? options_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    Time::Reset();
    if (opponent) StateGame::SetOpponent(opponent->person, opponent->league);

    // A broken install stops before the display opens, naming the folder or file (exit 2).
    try {
        Resources::RequireAssetRoot();
        SpriteCatalog::RequireValid(SpriteCatalog::DefaultFile());
    } catch (const AssetError& e) {
        std::fprintf(stderr, "brindlewick: %s\n", e.what());
        run->eventLog.reset();
        return done(2);
    }

    SdlRendererOptions ro;
    ro.headless = options_.headless;
    ro.spriteCatalog = Paths::AssetRoot() / "art" / "sprites.json";
    if (!options_.headless) {
        ro.icon = Paths::AssetRoot() / "art" / "icon.svg";
        ro.vsync = true;
        ro.skipUnchangedFrames = true;
#ifndef __EMSCRIPTEN__
        // A page's canvas is sized by the page, never by the game.
        ro.windowWidth = Prefs::GetInt(kPrefWindowWidth, 0, kWindowSizeRange);
        ro.windowHeight = Prefs::GetInt(kPrefWindowHeight, 0, kWindowSizeRange);
#endif
    }
    std::string error;
    run->renderer = SdlRenderer::Create(ro, &error);
    if (!run->renderer) {
        std::fprintf(stderr, "brindlewick: cannot open the display: %s\n", error.c_str());
        run->eventLog.reset();
        return done(1);
    }
    Graphics::SetRenderer(run->renderer.get());
    run->openedWindow = run->renderer->WindowPoints();

    run->engine = std::make_unique<Engine>();
    Engine& engine = *run->engine;
    InstallPhysics(engine);
    InstallTweens(engine);
    InstallAnimators(engine);
    run->drawThisFrame = !options_.headless;
    engine.AddSystem(EnginePhase::Render, [state = run.get()](float) {
        if (state->drawThisFrame) Graphics::RenderFrame();
    });
    bool started = false;
    try {
        RegisterScenes();
        // Every scene and the report rely on the league catalogue: a broken one stops here.
        StateGame::data();
        // Names and chat lines in the chosen language before anything shows or stores them.
        LocalizationManager::CreateService(options_.lang);
        if (options_.unlockAll) UnlockAll::Apply();
        if (options_.skipTutorial) TutorialLessons::CompleteAll();
        DecorationSwitch::Set(!options_.noDecorations);
        if (!options_.screen.empty()) ScreenRequest::Request(options_.screen);
        walletStart_ = Money::Instance().getValue();
        // The ad service lives from here to the end, whichever scene comes first.
        AdNetwork::Install(MakeAdNetwork(options_, seed));
        AdMobManager::CreateService(options_.noAds);
        OnlineServices::Create();
        // Sound from here to the end too. A headless run stays off the sound card unless an
        // OpenAL configuration is given (tests record the mix to a file that way).
        if (!options_.headless || std::getenv("ALSOFT_CONF")) Audio::OpenDevice();
        AudioManager::CreateService();
        engine.LoadSceneNow(options_.scene.value_or(kScenePreload));
        run->autoplay = Autoplay::FromOptions(options_);
        run->pacer.emplace(FramePeriod(*run->renderer));
        run->pacer->Start(SteadyNanos());
        started = true;
    } catch (const AssetError& e) {
        std::fprintf(stderr, "brindlewick: %s\n", e.what());
        run->exitCode = 2;
    }

    auto frame = [this, run]() -> bool {
        // An exception must not leave a frame: in a page it would unwind into the browser.
        try {
            return Frame(*run);
        } catch (const AssetError& e) {
            std::fprintf(stderr, "brindlewick: %s\n", e.what());
            run->exitCode = 2;
            return false;
        }
    };
    auto finish = [this, run, done = std::move(done)] {
        Finish(*run);
        const int code = run->exitCode;
        // Whatever the run held goes before the caller hears the code, as a return would.
        run->renderer.reset();
        run->eventLog.reset();
        done(code);
    };
    if (!started) return finish();
    MainLoop::Run(std::move(frame), std::move(finish));
}

bool Application::Frame(RunState& run) {
    Engine& engine = *run.engine;
    int64_t& frames = run.frames;
    if (options_.frames && frames >= *options_.frames) return false;
    if (options_.seconds && Time::unscaledTime() >= *options_.seconds - 1e-9) return false;
    if (beforeEvents) beforeEvents(frames);
    SdlRenderer::PumpEvents();
    if (Input::QuitRequested()) return false;
    float dt = Time::kHeadlessFrame;
    if (options_.headless) {
        const bool finalFrame =
            (options_.frames && frames + 1 >= *options_.frames) ||
            (options_.seconds && Time::unscaledTime() + dt >= *options_.seconds - 1e-9);
        run.drawThisFrame = finalFrame && !options_.screenshot.empty();
    } else {
#ifndef __EMSCRIPTEN__
        // The page's frames come from the browser's animation frames, already paced.
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(run.pacer->Deadline())));
#endif
        dt = run.pacer->Wake(SteadyNanos());
    }
    if (run.autoplay) run.autoplay->BeforeFrame(dt);
    // Advert events arrive here, between frames, as a phone SDK's callbacks do. A paused game
    // holds the adverts' clocks too.
    AdNetwork::Current().Pump(GamePause::IsPaused() ? 0.0f : dt);
    if (AdNetwork::Current().ScreenShown(nullptr)) {
        // Behind a full-screen advert the game waits, as a phone app does while the advert has
        // the screen; only the advert moves.
        if (run.drawThisFrame) Graphics::RenderFrame();
        Input::DropKeyPresses();
        ++frames;
        return true;
    }
    engine.Frame(dt);
    ++frames;
    return true;
}

void Application::Finish(RunState& run) {
    run.autoplay.reset();
    try {
        if (run.exitCode == 0 && !options_.screenshot.empty()) {
            // Checked when the command line was read; the folder may have gone since.
            if (!ScreenshotFolderExists(options_.screenshot)) {
                std::fprintf(stderr, "brindlewick: the folder of %s is gone; no screenshot\n",
                             options_.screenshot.c_str());
                run.exitCode = 1;
            } else if (!run.renderer->SaveScreenshot(options_.screenshot)) {
                run.exitCode = 1;
            } else {
                std::error_code ec;
                const std::filesystem::path where =
                    std::filesystem::absolute(options_.screenshot, ec);
                page::Screenshot(ec ? options_.screenshot : where.string());
            }
        }
        if (run.exitCode == 0 && options_.report) {
            const std::string report = ReportJson(run.frames);
            std::printf("%s\n", report.c_str());
            page::Report(report);
        }
    } catch (const AssetError& e) {
        std::fprintf(stderr, "brindlewick: %s\n", e.what());
        run.exitCode = 2;
    }
    AdNetwork::Install(nullptr);
    run.engine.reset();
    Audio::Reset();
#ifdef __EMSCRIPTEN__
    const bool keepsWindowSize = false;
#else
    const bool keepsWindowSize = !options_.headless;
#endif
    if (keepsWindowSize) {
        // A size the player chose opens the next run; one the game chose is worked out again,
        // for whichever screen that run finds.
        const WindowSize size = run.renderer->WindowPoints();
        if (size.w > 0 && size.h > 0 && !(size == run.openedWindow)) {
            Prefs::SetInt(kPrefWindowWidth, size.w);
            Prefs::SetInt(kPrefWindowHeight, size.h);
        }
    }
    Graphics::SetRenderer(nullptr);
}

bool Application::HasScene(int buildIndex, std::string* error) {
    RegisterScenes();
    if (SceneRegistry::Has(buildIndex)) return true;
    std::string known;
    for (int i = 0; i < 64; ++i)
        if (SceneRegistry::Has(i))
            known += (known.empty() ? "" : ", ") + std::to_string(i) + " " + SceneRegistry::Name(i);
    *error = "--scene: no scene has build index " + std::to_string(buildIndex) +
             "; the scenes are " + known;
    return false;
}

}  // namespace bw
