// Less motion as a setting, the screens' decorations in place, the screen helpers, and the
// promise that decorations change nothing: a seeded run reports the same with them, without
// them and standing still.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "effects/AnimationBackground.h"
#include "effects/MotionPreference.h"
#include "effects/UiHelpers.h"
#include "effects/VFXController.h"
#include "effects/Warning.h"
#include "outcome/SessionResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/GameProcess.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Returns the first match in the scene's own order, or null when there is none, which the
// decoration test reads as "not there". The scene owns the object and the pointer is only
// borrowed, so look the name up again after each Load.
GameObject* Named(Harness& h, std::string_view name) {
    for (const auto& o : h.scene().objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

std::string Label(GameObject* o) {
    Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text() : "<none>";
}

// The start screen with its settings panel open.
void OpenSettings(Harness& h) {
    h.Load(kSceneStart);
    h.Frames(2);
    GameObject* gear = Named(h, "SettingsBtn");
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
    // has to check what it looks up.
    ASSERT_NE(gear, nullptr);
    gear->GetComponent<Button>()->onClick.Invoke();
    h.Frames(1);
}

TEST(LessMotion, TheSettingsRowFlipsTheSettingAndItIsKeptAcrossLaunches) {
    Harness h;
    RegisterScenes();
    OpenSettings(h);
    GameObject* row = Named(h, "MotionBtn");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row), "Less motion: OFF");
    EXPECT_FALSE(MotionPreference::IsReduced());
    // Only compared for inequality below, so the test does not depend on how the version counts.
    const uint32_t version = MotionPreference::Version();
    row->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Label(row), "Less motion: ON");
    EXPECT_TRUE(MotionPreference::IsReduced());
    EXPECT_NE(MotionPreference::Version(), version);
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(Prefs::GetInt(MotionPreference::REDUCED_MOTION, -1), 1);

    // A relaunch reads it back from the file, and the row shows it.
    Prefs::Reload();
    EXPECT_TRUE(MotionPreference::IsReduced());
    // The scene is built again here, so the label has to come from the stored setting and not from
    // the row that was clicked.
    OpenSettings(h);
    EXPECT_EQ(Label(Named(h, "MotionBtn")), "Less motion: ON");
    Named(h, "MotionBtn")->GetComponent<Button>()->onClick.Invoke();
    // The second reload proves that switching off is written too; an OFF kept only in memory would
    // come back as ON.
    Prefs::Reload();
    EXPECT_FALSE(MotionPreference::IsReduced());
}

// Writes through Prefs directly to get past SetReduced. 7 reads as on and -3 as off, so a plain
// "not zero" check would fail on the second value.
TEST(LessMotion, ABrokenStoredValueReadsAsItsNearestSetting) {
    Harness h;
    Prefs::SetInt(MotionPreference::REDUCED_MOTION, 7);
    EXPECT_TRUE(MotionPreference::IsReduced());
    Prefs::SetInt(MotionPreference::REDUCED_MOTION, -3);
    EXPECT_FALSE(MotionPreference::IsReduced());
}

TEST(LessMotion, EffectsFlyStraightToTheirCounter) {
    Harness h;
    // Called for its side effect: it loads the catalogue and picks a player, which SetPlayer below
    // then replaces.
    StateGame::player();
    auto pat = std::make_shared<PersonSO>();
    pat->name = "Pat";
    // With Pat as the player, an effect for "Ann" belongs to the other side and flies to
    // _opponentWorld.
    StateGame::SetPlayer(pat, nullptr);
    auto* vfx = h.scene().CreateObject("VFXController")->AddComponent<VFXController>();
    vfx->_opponentWorld = {4.0f, 4.0f, 0.0f};
    // The controller fills its pools on its first frame, so this has to come before the first
    // PlayEffectOnes.
    h.Frames(1);
    struct Case {
        bool reduced;
        float lift;  // above the straight line, halfway
    };
    // Both cases share one controller. Each flight has landed before the next begins, so the
    // search below finds just the one still playing.
    for (const Case c : {Case{false, VFXEffect::kJumpHeight}, Case{true, 0.0f}}) {
        MotionPreference::SetReduced(c.reduced);
        vfx->PlayEffectOnes("Like", "Ann", {0.0f, -4.0f});
        VFXEffect* fx = nullptr;
        for (Transform* child : vfx->transform()->children())
            if (auto* e = child->gameObject()->GetComponent<VFXEffect>(); e && e->isPlaying())
                fx = e;
        ASSERT_NE(fx, nullptr);
        h.Seconds(VFXEffect::kDuration * 0.5);
        const Vec3 p = fx->transform()->position();
        // From (0, -4) to (4, 4) the slope is 8 / 4 = 2, so the straight path is y = 2x - 4, which
        // gives y = 0 at x = 2. Measuring from the effect's own x keeps a small timing offset
        // along the path from counting as lift.
        EXPECT_NEAR(p.y - (p.x * 2.0f - 4.0f), c.lift, 0.12f) << c.reduced;
        // The extra 0.05 s keeps rounding to whole frames from leaving the effect just short of
        // its end.
        h.Seconds(VFXEffect::kDuration * 0.5 + 0.05);
        EXPECT_FALSE(fx->isPlaying());
        // Both ways of flying must end on the counter itself, so the jump's lift has to be back to
        // zero on landing.
        EXPECT_NEAR(fx->transform()->position().x, 4.0f, 1e-3f);
        EXPECT_NEAR(fx->transform()->position().y, 4.0f, 1e-3f);
    }
}

// The decorations stand where they belong: behind the start screen, behind the result, over
// the opponent on the scoreboard; and nowhere while they are switched off.
TEST(DecorationsInPlace, EachScreenHasItsOwnAndNoneWhenSwitchedOff) {
    for (const bool on : {true, false}) {
        // Set before any scene is loaded. Each lookup below must then agree with it: an object
        // when on, null when off.
        DecorationSwitch::Set(on);
        Harness h;
        RegisterScenes();
        h.Load(kSceneStart);
        h.Frames(2);
        GameObject* start = Named(h, "StartBackdrop");
        EXPECT_EQ(start != nullptr, on);
        if (start) {
            EXPECT_NE(start->GetComponent<StartAnimationBackground>(), nullptr);
            // Right over the screen's background, under everything else.
            const auto& siblings = start->transform()->parent()->children();
            // Guards the two index reads below.
            ASSERT_GE(siblings.size(), 2u);
            EXPECT_EQ(siblings[0]->gameObject()->name(), "Background");
            EXPECT_EQ(siblings[1], start->transform());
        }

        h.Load(kSceneRound);
        h.Frames(2);
        EXPECT_EQ(Named(h, "OpponentWarning") != nullptr, on);
        EXPECT_EQ(VFXController::instance() != nullptr, on);

        // The result is static state, so it is reset before the load to keep one pass from leaking
        // into the next.
        SessionResult::ResetResult();
        h.Load(kSceneResult);
        // A whole second rather than two frames, because the veil is expected to be fully opaque
        // by the time it is checked.
        h.Seconds(1.0);
        GameObject* result = Named(h, "ResultBackdrop");
        EXPECT_EQ(result != nullptr, on);
        if (result) {
            // The test does not assume an outcome. It asks for the one in force and requires the
            // "Win" background to hold elements for a win or a league win, and none otherwise.
            const bool won = SessionResult::GetResult() == ESessionResult::Win ||
                             SessionResult::GetResult() == ESessionResult::WinLeague;
            auto* win = Named(h, "Win")->GetComponent<FinishAnimationBackground>();
            ASSERT_NE(win, nullptr);
            EXPECT_EQ(win->elementCount() > 0, won);
            EXPECT_FLOAT_EQ(Named(h, "Veil")->GetComponent<Image>()->color.a, 1.0f);
        }
        // The switch is static and outlives this Harness, so it is put back on for the tests that
        // run after this one.
        DecorationSwitch::Set(true);
    }
}

TEST(ScreenHelpers, SpriteChangeBtnSwapsItsPictureWithItsInteractivity) {
    Harness h;
    GameObject* o = h.scene().CreateObject("Btn");
    o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>("shell_button");
    auto* button = o->AddComponent<Button>();
    auto* change = o->AddComponent<SpriteChangeBtn>();
    change->_enableSprie = "shell_button";
    change->_disableSprite = "shell_button_alt";
    int clicks = 0;
    change->AddListener([&clicks] { ++clicks; });
    h.Frames(1);
    // A white, opaque disabled tint leaves the alternative sprite undimmed when the button is off.
    EXPECT_EQ(button->colors.disabledColor.r, 1.0f);
    EXPECT_EQ(button->colors.disabledColor.a, 1.0f);
    struct Case {
        bool enable;
        const char* sprite;
    };
    // Off comes first so that both steps are real changes, and the button ends interactable for
    // the click below.
    for (const Case c : {Case{false, "shell_button_alt"}, Case{true, "shell_button"}}) {
        change->Change(c.enable);
        EXPECT_EQ(button->interactable(), c.enable);
        EXPECT_EQ(image->sprite(), c.sprite);
    }
    // The listener was added through SpriteChangeBtn but fires from the button's own event.
    // Exactly one call also shows that the two swaps did not register it again.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST(ScreenHelpers, AssignCameraPutsTheCanvasBeforeTheMainCamera) {
    Harness h;
    GameObject* cam = h.scene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    GameObject* o = h.scene().CreateObject("Canvas");
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    o->AddComponent<AssignCamera>();
    // Checked before any frame has run, so the change below must come from AssignCamera's first
    // frame and not from adding it.
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    h.Frames(1);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
}

// One seeded autoplay run through the start screen, a round with a death and a second chance,
// and its result with the coin shower, three ways.
TEST(DecorationsChangeNothing, ASeededRunReportsTheSameWithoutThemAndStandingStill) {
    // The process id keeps test processes running side by side out of each other's folders; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path base =
        fs::temp_directory_path() / ("bw-decor-report-" + std::to_string(::getpid()));
    fs::remove_all(base);
    struct Way {
        const char* name;
        const char* args;
        bool reduced;
    };
    // Less motion has no argument here: the "still" run gets it from a prefs file written before
    // the game starts.
    const Way ways[] = {
        {"decorated", "", false}, {"plain", "--no-decorations", false}, {"still", "", true}};
    std::string first;
    for (const Way& w : ways) {
        // Each run has its own data folder, so progress saved by one cannot change the report of
        // the next.
        const fs::path dir = base / w.name;
        fs::create_directories(dir);
        if (w.reduced) {
            // The stream lives only inside this block, so the file is flushed and closed before
            // the game is launched.
            std::ofstream prefs(dir / "prefs.json");
            prefs << "{\"ReducedMotion\": 1}";
        }
        // Seed, length and drivers are the same for all three runs; only the data folder and
        // w.args vary. The offscreen and dummy drivers let it run without a display or sound
        // device.
        const GameRun run =
            RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                    std::string("--headless --seed 11 --autoplay --skip-tutorial --seconds 150 "
                                "--report --data-dir '") +
                        dir.string() + "' " + w.args);
        ASSERT_EQ(run.code, 0) << w.name << "\n" << run.err;
        // The run played a round (with this seed it also reaches the result and its claim).
        ASSERT_NE(run.out.find("\"round\":{"), std::string::npos) << w.name << ": " << run.out;
        // The preference itself is the one thing allowed to differ: it is not in the report.
        if (first.empty())
            first = run.out;
        else
            EXPECT_EQ(run.out, first) << w.name;
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace bw::test
