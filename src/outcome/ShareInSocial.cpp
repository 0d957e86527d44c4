/*
 * Turns a league win into a picture and a coin reward. Start looks up the static CurOpponent among
 * the wired cards and opens the panel only when one fits. OnShare then lays the card out as
 * layers, writes it and hands the outcome to ShareCallback, which grows the achievement and pays.
 * Both paying routes, OnShare and DelayCoins, share the _paid latch, and WriteCard fills imagePath
 * only on success. CurOpponent belongs to the class, not to one panel, so the offer stands until
 * OnClose clears it.
 */
#include "outcome/ShareInSocial.h"

#include <ctime>
#include <string>

#include "achievements/Achievements.h"
#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/Coins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Routine.h"
#include "platform/locale/Localization.h"
#include "platform/render/PictureFile.h"
#include "platform/services/Browser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ShellData.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/OnlineSettings.h"

namespace bw {

namespace {

// The card's layout, in card pixels from its top-left corner.
constexpr float kW = static_cast<float>(ShareInSocial::kCardWidth);
constexpr Rect kRibbon{90.0f, 70.0f, 900.0f, 190.0f};
constexpr Rect kPortrait{260.0f, 300.0f, 560.0f, 560.0f};
constexpr Rect kTrophy{770.0f, 690.0f, 220.0f, 220.0f};
constexpr float kNameTop = 885.0f;
constexpr float kLineTop = 1000.0f;
constexpr float kTitleTop = 1205.0f;

// A portrait part at its place in the 300-unit portrait box, scaled into kPortrait.
Rect PortraitPart(float cx, float cy, float w, float h) {
    // The scale is 560 / 300, about 1.867. The 330-unit ring centred on 150, 150 starts at 260 +
    // (150 - 165) * 1.867 = 232 and is 616 pixels wide, so it overhangs the portrait box by 28 on
    // each side.
    const float s = kPortrait.w / 300.0f;
    return {kPortrait.x + (cx - w / 2.0f) * s, kPortrait.y + (cy - h / 2.0f) * s, w * s, h * s};
}

Transform* ShowFrom(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? o->transform() : nullptr;
}

PictureLayer Art(std::string_view sprite, Rect rect, Color tint = Color::White()) {
    PictureLayer layer;
    layer.sprite = sprite;
    layer.rect = rect;
    layer.tint = tint;
    return layer;
}

PictureLayer Words(std::string_view text, Rect rect, Color tint, float size, bool bold) {
    PictureLayer layer;
    layer.text = text;
    layer.rect = rect;
    layer.tint = tint;
    layer.fontSize = size;
    layer.bold = bold;
    return layer;
}

// Matches by pointer, not by name, and answers the first league that holds the character. Null
// when there is no game data or no league has it; WriteCard then uses a white ribbon and an empty
// name.
std::shared_ptr<LeagueSO> LeagueOf(const PersonSO* person) {
    const auto& data = StateGame::data();
    if (!data || !person) return nullptr;
    for (const auto& league : data->leagues)
        if (league)
            for (const auto& p : league->persons)
                if (p.get() == person) return league;
    return nullptr;
}

}  // namespace

std::string ShareInSocial::FileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(kFilePrefix) + stamp + ".png";
}

void ShareInSocial::Awake() {
    if (!coins) coins = gameObject()->GetComponent<Coins>();
}

void ShareInSocial::Start() {
    SetOpen(false);
    if (!CurOpponent) return;
    imagePath.clear();
    _element = nullptr;
    for (const ShareElement& e : opponents)
        if (e.Opponent == CurOpponent) {
            // _element points into the opponents vector, so the vector must not grow or be
            // replaced while the panel is in use.
            _element = &e;
            break;
        }
    // A boss without a card is not offered; it stays the one to share until the next win.
    if (!_element) return;
    if (Text* t = rewardTxt.Get()) t->SetText(std::to_string(CurOpponent->reward.win));
    if (GameObject* open = openPicture.Get()) open->SetActive(false);
    if (Text* status = statusTxt.Get()) status->SetText(ShellText::Get("share_offer"));
    SetOpen(true);
}

void ShareInSocial::SetOpen(bool open) {
    _open = open;
    GameObject* panel = _panel.Get();
    (panel ? panel : gameObject())->SetActive(open);
}

std::string ShareInSocial::WriteCard() {
    // Forgotten first, so a failed attempt leaves no older picture for OnOpenPicture to open.
    imagePath.clear();
    if (!_element || !CurOpponent) return "there is no league win to share";
    const PersonSO& boss = *CurOpponent;
    const auto league = LeagueOf(&boss);
    const Color leagueColor = league ? league->color : Color::White();
    const std::string leagueName = league ? league->name : std::string();
    const std::string line = ShellText::Get("share_card_line");
    const std::string title = ShellText::Get("share_card_title");
    const Color ink = Color::Hex(0x2b1d5c);
    const Color softInk = Color::Hex(0x6a5a9c);
    const PictureLayer layers[] = {
        Art(_element->sprite, {0.0f, 0.0f, kW, static_cast<float>(kCardHeight)}),
        Art("start_share_ribbon", kRibbon, leagueColor),
        Words(leagueName, {kRibbon.x, kRibbon.y - 8.0f, kRibbon.w, kRibbon.h}, Color::White(),
              92.0f, true),
        Art("portrait_ring", PortraitPart(150.0f, 150.0f, 330.0f, 330.0f)),
        Art("portrait_circle", PortraitPart(150.0f, 150.0f, 300.0f, 300.0f), boss.avatar.color),
        Art(boss.avatar.torso, PortraitPart(150.0f, 230.0f, 240.0f, 130.0f)),
        Art(boss.avatar.headAnger, PortraitPart(150.0f, 120.0f, 190.0f, 200.0f)),
        Art("start_trophy", kTrophy),
        Words(boss.name, {0.0f, kNameTop, kW, 110.0f}, ink, 84.0f, true),
        Words(line, {0.0f, kLineTop, kW, 90.0f}, softInk, 60.0f, false),
        Words(title, {0.0f, kTitleTop, kW, 90.0f}, Color::White(), 64.0f, true),
    };
    const std::filesystem::path dir = folder.empty() ? Paths::DataDir() : folder;
    const std::filesystem::path file = dir / FileName(std::time(nullptr));
    const std::string why = PictureFile::Write(file, kCardWidth, kCardHeight, layers);
    if (why.empty()) imagePath = file.string();
    return why;
}

void ShareInSocial::OnShare() {
    if (!CurOpponent) return;
    // Shared already: the button (and Enter) now only closes the panel.
    if (_paid) {
        OnClose();
        return;
    }
    AudioManager::Play(AudioNotifications::Click);
    _shareText =
        Localization::Translate(SHARE_TRANSLATION_NAME, {{BOSS_TOKEN_NAME, CurOpponent->name}});
    // Logged before the write, so a share that fails is counted as well.
    FirebaseCustomEvents::LogPlayerShareResult();
    const std::string why = WriteCard();
    if (!why.empty()) {
        Log::Warning("Share: no card, no reward: " + why);
        if (Text* status = statusTxt.Get())
            status->SetText(ShellText::Get("share_failed", {{"WHY", why}}));
        // Pays nothing and leaves _paid false, so the next press tries the write again.
        ShareCallback(false);
        return;
    }
    Log::Info("Share card written to " + imagePath + " (" + _shareText + "\n " +
              OnlineSettings::Get().storeUrl + ")");
    if (Text* status = statusTxt.Get())
        status->SetText(ShellText::Get("share_saved", {{"PATH", imagePath}}));
    if (GameObject* open = openPicture.Get()) open->SetActive(true);
    ShareCallback(true);
}

void ShareInSocial::ShareCallback(bool shared) {
    // Once _paid is set, by Pay or by DelayCoins, a later share grows no achievement and pays no
    // coins.
    if (!shared || _paid || !CurOpponent) return;
    Achievements::Grow(EAchievement::Social, nullptr);
    Pay();
}

void ShareInSocial::Pay() {
    // Set before the shower starts, so a press while the coins still fly closes the panel instead
    // of paying again.
    _paid = true;
    const int reward = CurOpponent ? CurOpponent->reward.win : 0;
    // The panel stays open after the shower: the picture is still there to be opened.
    if (Coins* c = coins.Get())
        c->ShowCoins(reward, ShowFrom(shareBtn), [] { Log::Info("Share reward paid"); });
}

void ShareInSocial::DelayCoins() {
    if (_paid) return;
    // Claimed before the wait: OnShare pressed during the delay finds it set and only closes the
    // panel.
    _paid = true;
    // Self and delay travel as parameters because a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda. The Ref is looked up again after
    // the wait, since the panel may be gone by then; if it was closed, CurOpponent is empty and no
    // coins are shown.
    StartCoroutine([](Ref<ShareInSocial> self, float delay) -> Routine {
        co_await WaitForSeconds{delay};
        ShareInSocial* s = self.Get();
        if (!s || !CurOpponent) co_return;
        if (Coins* c = s->coins.Get())
            c->ShowCoins(CurOpponent->reward.win, ShowFrom(s->shareBtn), [self] {
                // This route closes the panel from the coins' callback, where Pay leaves it open.
                if (ShareInSocial* again = self.Get()) again->OnClose();
            });
    }(Ref<ShareInSocial>(this), delayCoins));
}

void ShareInSocial::OnOpenPicture() {
    if (imagePath.empty()) return;
    AudioManager::Play(AudioNotifications::Click);
    if (!Browser::OpenFile(imagePath))
        Log::Warning("Share: the picture " + imagePath + " did not open");
}

void ShareInSocial::OnClose() {
    SetOpen(false);
    // Ends the offer: OnShare does nothing from here on, and a later Start stays closed until
    // another boss is set.
    CurOpponent.reset();
}

}  // namespace bw
