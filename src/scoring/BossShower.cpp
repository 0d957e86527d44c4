#include "scoring/BossShower.h"

#include <cstdio>

#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "effects/VFXController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "selection/PersonUI.h"
#include "shell/audio/AudioManager.h"

namespace bw {

void BossShower::Awake() {
    _bossUI = gameObject()->GetComponentInChildren<PersonUI>(true);
}

void BossShower::Start() {
    GuestReport::Reset();
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    _opponentData = opponent ? opponent->personData : nullptr;
    _playerData = player ? player->personData : nullptr;
    if (!_opponentData || (_opponentData->power.additionsLikesInMinute <= 0 &&
                           _opponentData->power.additionsDislikesInMinute <= 0)) {
        bw::Destroy(gameObject());
        return;
    }
    // TutorialRule.Check() for each of _tutorials goes here once the tutorial exists.
    if (opponent->league) _guest = ChooseGuest(*opponent->league, *_opponentData, _playerData);
    if (!_guest) {
        // A league of the boss and the player's namesake alone has nobody left to invite.
        Log::Warning("BossShower: no guest for " + _opponentData->name + "; no stream this round");
        bw::Destroy(gameObject());
        return;
    }
    AssignAvatar();

    // The authored placement gives both poses: the like pose turned half round where it
    // stands, the dislike pose its mirror on the other side of the chat.
    if (PersonUI* ui = _bossUI.Get()) {
        const Vec3 e = ui->transform()->localEulerAngles();
        const Vec3 p = ui->transform()->localPosition();
        _likeRotation = {e.x, 180.0f, e.z};
        _likePosition = p;
        _dislikeRotation = {e.x, 0.0f, e.z};
        _dislikePosition = {-p.x, p.y, p.z};
    }
    // The body hides outwards along the portrait's own -x, which only points off screen in a
    // stream's pose: the authored, unturned place would park it over the middle of the chat.
    // So the guest waits in its first stream's pose, and every later burst keeps one.
    Pose(_opponentData->power.additionsLikesInMinute > 0 ? ETypeAddLike::Like
                                                         : ETypeAddLike::Dislike);

    GuestReport& report = GuestReport::Last();
    report.present = true;
    report.name = _guest->name;
    Activate();
    _secondChanceToken = SecondChance::OnSecondChance.Subscribe([this] { Restart(); });
}

void BossShower::OnDestroy() {
    if (_secondChanceToken) SecondChance::OnSecondChance.Unsubscribe(_secondChanceToken);
    _secondChanceToken = 0;
    OnAdd.Clear();
}

std::shared_ptr<PersonSO> BossShower::ChooseGuest(const LeagueSO& league, const PersonSO& opponent,
                                                  const std::shared_ptr<PersonSO>& player) {
    std::shared_ptr<PersonSO> boss = league.GetBoss();
    if (boss && boss->name != opponent.name) return boss;
    std::vector<std::shared_ptr<PersonSO>> exclude;
    if (boss) exclude.push_back(boss);
    if (player) exclude.push_back(player);
    return league.GetRandomPerson(exclude);
}

void BossShower::AssignAvatar() {
    if (PersonUI* ui = _bossUI.Get()) ui->SetPerson(_guest);
}

BossShower::StreamTiming BossShower::AssignValueForTime(int ratePerMinute) const {
    float base = 60.0f / static_cast<float>(ratePerMinute);
    int count = 1;
    // Frequent rates come in bigger, rarer bursts: the guest never pops up more often than
    // every _minDelaySecond, while base / count stays 60 / R.
    while (base <= _minDelaySecond) {
        base *= 2.0f;
        count *= 2;
    }
    StreamTiming timing;
    timing.count = count;
    timing.period = base + _delaySekondAddLike * static_cast<float>(count);
    const float shown =
        base + _delaySekondFirstLike + _delaySekondAddLike * static_cast<float>(count - 1);
    char line[64];
    std::snprintf(line, sizeof line, "delay: %g   likes: %d", static_cast<double>(shown), count);
    Log::Info(line);
    return timing;
}

void BossShower::Activate() {
    Log::Info("Activate");
    if (!_opponentData) return;
    if (_opponentData->power.additionsLikesInMinute > 0) {
        _likeCount = 1;
        StreamTiming timing = AssignValueForTime(_opponentData->power.additionsLikesInMinute);
        _likeCount = timing.count;
        StartCoroutine(Stream(ETypeAddLike::Like, timing));
    }
    if (_opponentData->power.additionsDislikesInMinute > 0) {
        _dislikeCount = 1;
        StreamTiming timing = AssignValueForTime(_opponentData->power.additionsDislikesInMinute);
        _dislikeCount = timing.count;
        StartCoroutine(Stream(ETypeAddLike::Dislike, timing));
    }
}

void BossShower::Restart() {
    Log::Info("Boss Shower Restart");
    StopAllCoroutines();
    ShowGuest(false);
    _busy = false;
    Activate();
}

void BossShower::Pose(ETypeAddLike type) {
    if (PersonUI* ui = _bossUI.Get()) {
        const bool like = type == ETypeAddLike::Like;
        ui->transform()->SetLocalEulerAngles(like ? _likeRotation : _dislikeRotation);
        ui->transform()->SetLocalPosition(like ? _likePosition : _dislikePosition);
    }
}

void BossShower::ShowGuest(bool show) {
    if (PersonUI* ui = _bossUI.Get())
        if (Animator* animator = ui->animator()) animator->SetBool("Show", show);
}

Routine BossShower::Stream(ETypeAddLike type, StreamTiming timing) {
    while (true) {
        co_await WaitForSeconds{timing.period};
        while (_busy)
            co_await WaitForSeconds{_busyDelaySekond};
        ShowGuest(true);
        // The burst runs by itself; the next period counts from its start.
        StartCoroutine(PeriodicAppearanceLikes(type, timing.count));
    }
}

Routine BossShower::PeriodicAppearanceLikes(ETypeAddLike type, int count) {
    _busy = true;
    Pose(type);
    co_await WaitForSeconds{_delaySekondFirstLike};
    for (int i = 0; i < count; ++i) {
        if (PersonUI* ui = _bossUI.Get())
            if (Animator* animator = ui->animator()) animator->SetTrigger("Like");
        GuestReport& report = GuestReport::Last();
        if (type == ETypeAddLike::Like) {
            if (_opponentData) {
                ++_opponentData->score;
                ++report.likes;
            }
        } else if (_playerData) {
            const int before = _playerData->score.dislike;
            --_playerData->score;
            report.dislikes += _playerData->score.dislike - before;
        }
        PersonSO* receiver = type == ETypeAddLike::Like ? _opponentData.get() : _playerData.get();
        if (VFXController* vfx = VFXController::instance(); vfx && receiver)
            if (GameObject* from = _startFX.Get())
                vfx->PlayEffectOnes(type == ETypeAddLike::Like ? "Like" : "Dislike", receiver->name,
                                    VFXController::WorldPointOf(from->transform()));
        AudioManager::Play(AudioNotifications::Like);
        OnAdd.Invoke(type);
        co_await WaitForSeconds{_delaySekondAddLike};
    }
    ShowGuest(false);
    _busy = false;
}

}  // namespace bw
