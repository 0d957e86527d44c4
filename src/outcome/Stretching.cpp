/*
 * Plays the result bars in two ways. StretchingController shows both characters, settles the round
 * through SessionResult and builds its tween sequence up front; the callbacks in it fire later,
 * while LateUpdate reads the counts back from the bars' heights. Stretching shows one character
 * and moves its bars itself, frame by frame, in the Bars coroutine. Both take their scale from
 * StretchingController::Unit. The order in the controller's Start matters: characters on the
 * portraits first, then unit and heights, then the verdict, the finish states and the tweens.
 */
#include "outcome/Stretching.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/SelectedPersons.h"
#include "characters/StateGame.h"
#include "outcome/Loser.h"
#include "outcome/SessionResult.h"
#include "outcome/Winner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "selection/PersonUI.h"

namespace bw {

PersonSO* StretchingController::Opponent::person() const {
    PersonUI* ui = _personUi.Get();
    return ui ? ui->person() : nullptr;
}

RectTransform* StretchingController::Opponent::rect() const {
    PersonUI* ui = _personUi.Get();
    return ui ? RectTransform::Of(ui->gameObject()) : nullptr;
}

void StretchingController::Opponent::ShowState() {
    if (AStateOpponentFinish* state = stateFinish.Get()) state->SetEnabled(true);
}

// With a heightMax of 600 and 30 and 20 likes the unit is 20, giving bars of 600 and 400.
float StretchingController::Unit(float heightMax, int likesA, int likesB) {
    const int most = std::max(likesA, likesB);
    return most > 0 ? heightMax / static_cast<float>(most) : 0.0f;
}

void StretchingController::Start() {
    // The flag is static and may still be true from an earlier show.
    finished_ = false;
    for (Opponent* side : {&_player, &_opponent}) {
        if (GameObject* go = side->_personGO.Get()) go->SetActive(true);
        for (RectTransform* bar : {side->_likeRect.Get(), side->_dislikeRect.Get()})
            if (bar) bar->SetSizeDelta({kBarWidth, 0.0f});
    }
    if (!StateGame::player() || !StateGame::opponent()) StateGame::RandomPersons();
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (PersonUI* ui = _player._personUi.Get(); ui && player && player->personData)
        ui->SetPerson(player->personData);
    if (PersonUI* ui = _opponent._personUi.Get(); ui && opponent && opponent->personData)
        ui->SetPerson(opponent->personData);

    PersonSO* p = _player.person();
    PersonSO* o = _opponent.person();
    _unit = Unit(_heightMax, p ? p->score.like : 0, o ? o->score.like : 0);
    for (Opponent* side : {&_player, &_opponent}) {
        const PersonSO* person = side->person();
        if (!person) continue;
        side->scoreHeight = {_unit * static_cast<float>(person->score.like),
                             _unit * static_cast<float>(person->score.dislike)};
    }

    // Decided once per round; whoever asks first on this frame decides, later asks keep it.
    SessionResult::DetermineResult();
    SetStatesOpponents();
    DrawResult();
}

void StretchingController::SetStatesOpponents() {
    const ESessionResult result = SessionResult::GetResult();
    Log::Debug(std::string("State result ") + ToString(result));
    // Win and WinLeague are treated alike; only Lose gives the player's side the Loser.
    const bool lost = result == ESessionResult::Lose;
    auto add = [](Opponent& side, bool winner) {
        PersonUI* ui = side._personUi.Get();
        if (!ui) return;
        AStateOpponentFinish* state =
            winner ? static_cast<AStateOpponentFinish*>(ui->gameObject()->AddComponent<Winner>())
                   : ui->gameObject()->AddComponent<Loser>();
        // Its first frame, and with it its animation, waits for ShowState.
        state->SetEnabled(false);
        side.stateFinish = state;
    };
    add(_player, !lost);
    add(_opponent, lost);
}

void StretchingController::DrawResult() {
    Sequence show = Tweens::NewSequence();
    show.SetLink(this);
    show.AppendInterval(_interval);
    show.Insert(0.0f, AnimateStretching(_player));
    show.Insert(0.0f, AnimateStretching(_opponent));
    show.AppendInterval(_interval);
    show.AppendCallback([this] {
        // Raised before the events, so a listener that asks Finished() already gets true.
        finished_ = true;
        OnFinishedDrawResult.Invoke();
        OnShowFinished.Invoke();
    });
}

Sequence StretchingController::AnimateStretching(Opponent& side) {
    if (const PersonSO* person = side.person()) {
        char line[160];
        std::snprintf(line, sizeof line, "%s - like: %d   dislike: %d   diffscore: %d",
                      person->name.c_str(), person->score.like, person->score.dislike,
                      person->score.diffScore);
        Log::Debug(line);
    }
    RectTransform* like = side._likeRect.Get();
    RectTransform* dislike = side._dislikeRect.Get();
    auto barTo = [this](RectTransform* bar, float height) {
        return Tweens::ToVec2([bar] { return bar->sizeDelta(); },
                              [bar](Vec2 v) { bar->SetSizeDelta(v); }, {kBarWidth, height},
                              _duration, bar);
    };

    Sequence bars = Tweens::NewSequence();
    bars.SetLink(this);
    // The running start time. With _duration 1 and _interval 0.5 the likes grow from 0, the
    // dislikes from 1.5, the net step starts at 3 and the collapse at 4.5; after a death t stays
    // 0.
    float t = 0.0f;
    if (!PlayerDeath::IsDie() && like && dislike) {
        const float l = side.scoreHeight.like;
        // The dislike bar hangs from the like bar's top, so it never reaches below the bars'
        // foot, and the like bar never turns inside out: the net score stops at zero.
        const float d = std::min(side.scoreHeight.dislike, l);
        // Heights of 500 and 300 leave a like bar of 200 after the net step; with 500 and 700 the
        // dislike bar stops at 500 and the net is 0.
        bars.Insert(t, barTo(like, l));
        t += _duration + _interval;
        bars.Insert(t, barTo(dislike, d));
        t += _duration + _interval;
        bars.Insert(t, barTo(like, std::max(l - side.scoreHeight.dislike, 0.0f)));
        // Shrinks along with the like bar by the same amount, so the difference ShowCount reads
        // stays at the net score.
        bars.Insert(t, barTo(dislike, 0.0f));
        t += _duration + _interval;
    }
    Opponent* s = &side;
    const size_t index = s == &_player ? 0 : 1;
    bars.InsertCallback(t, [this, s, index] {
        // Frozen before the like bar collapses, or the count would run down from the net score to
        // 0.
        _countFrozen[index] = true;
        RectTransform* rect = s->rect();
        if (!rect) return;
        // Has to come before the move, because finishX and _finishY are given in the controller's
        // space.
        AssignPosition(rect);
        s->ShowState();
        Tweens::LocalMove(rect->transform(), {s->finishX, _finishY, 0.0f}, kMoveDuration);
    });
    if (like) bars.Insert(t, barTo(like, 0.0f));
    // The portrait's move takes a second whatever the bars' duration.
    const float collapsed = like ? _duration : 0.0f;
    // The move is not part of this sequence, so the time it still needs is reserved here: 0.6 plus
    // the pause for a _duration of 0.4.
    bars.AppendInterval(std::max(kMoveDuration - collapsed, 0.0f) + _interval);
    return bars;
}

void StretchingController::AssignPosition(RectTransform* rect) {
    if (RectTransform* parent = rect->parentRect()) parent->ForceUpdate();
    Transform* t = rect->transform();
    t->SetParent(transform(), true);
    const Vec3 noted = t->localPosition();
    // Raised by what the pivot's move to the middle takes away, so it stays where it stood.
    const float raise = (0.5f - rect->pivot().y) * rect->size().y;
    // The raise had to be taken from the old pivot: with the pivot at the foot and a height of 300
    // it is 0.5 * 300 = 150. Only the height is corrected, so the pivot is expected to be centred
    // across already.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({noted.x, noted.y + raise});
}

void StretchingController::LateUpdate() {
    ShowCount(0);
    ShowCount(1);
}

void StretchingController::ShowCount(size_t index) {
    Opponent& side = Side(index);
    Text* label = side._countTxt.Get();
    RectTransform* like = side._likeRect.Get();
    RectTransform* dislike = side._dislikeRect.Get();
    if (!label || !like || !dislike || _countFrozen[index]) return;
    // The likes still showing: the like bar less what the dislike bar covers of it.
    const float shown = like->sizeDelta().y - dislike->sizeDelta().y;
    // Bars of 500 and 300 at a unit of 20 show 10. Rounding absorbs float error, and the -1 in
    // _shownCount lets a first 0 be written.
    const int count = _unit > 0.0f ? std::max(0, static_cast<int>(std::lround(shown / _unit))) : 0;
    if (count == _shownCount[index]) return;
    _shownCount[index] = count;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    label->SetText(text);
}

void StretchingController::OnDestroy() {
    OnFinishedDrawResult.Clear();
    // Static, so its listeners would otherwise outlive this controller and be called by the next
    // show.
    OnShowFinished.Clear();
}

void Stretching::Start() {
    const SelectedPersons& pair = SelectedPersons::getInstance();
    const std::shared_ptr<PersonSO>& shown = _left ? pair.left : pair.right;
    // Bars() uses both bars unchecked, so it is started only when they exist; the label may be
    // missing.
    if (!shown || !_parts.likeBar || !_parts.dislikeBar) return;
    if (PersonUI* avatar = _parts._avatar.Get()) avatar->SetPerson(shown);
    _oneLikeHeight = StretchingController::Unit(_heightMax, pair.left ? pair.left->score.like : 0,
                                                pair.right ? pair.right->score.like : 0);
    _likeHeight = _oneLikeHeight * static_cast<float>(shown->score.like);
    _disLikeHeight =
        std::min(_likeHeight, _oneLikeHeight * static_cast<float>(shown->score.dislike));
    for (RectTransform* bar : {_parts.likeBar.Get(), _parts.dislikeBar.Get()})
        bar->SetSizeDelta({StretchingController::kBarWidth, 0.0f});
    StartCoroutine(Bars());
}

void Stretching::Step(RectTransform* bar, float goal) {
    _lerpTime += Time::deltaTime() * _speed;
    // A share of the distance still left, not of the whole way. Towards 400 with InOutQuad and
    // steps of 0.25 the bar goes to 50, 225, about 378, then 400. The outer clamp keeps a curve
    // that overshoots from passing the goal.
    const float k = std::clamp(Evaluate(_curve, std::clamp(_lerpTime, 0.0f, 1.0f)), 0.0f, 1.0f);
    const float h = bar->sizeDelta().y;
    bar->SetSizeDelta({StretchingController::kBarWidth, h + (goal - h) * k});
}

void Stretching::Label(std::string_view prefix, float height) {
    Text* label = _parts.label.Get();
    if (!label) return;
    const int count =
        _oneLikeHeight > 0.0f ? static_cast<int>(std::lround(height / _oneLikeHeight)) : 0;
    if (count == _shown) return;
    _shown = count;
    char text[32];
    std::snprintf(text, sizeof text, "%.*s%d", static_cast<int>(prefix.size()), prefix.data(),
                  count);
    label->SetText(text);
}

Routine Stretching::Bars() {
    RectTransform* like = _parts.likeBar.Get();
    RectTransform* dislike = _parts.dislikeBar.Get();
    Text* label = _parts.label.Get();

    // _lerpTime is the phase's clock and grows by _speed per second, so _speed must be above 0 for
    // the loop to end.
    while (_lerpTime < 1.0f) {
        Step(like, _likeHeight);
        Label(kLikesText, like->sizeDelta().y);
        co_await WaitForEndOfFrame{};
    }
    _lerpTime = 0.0f;
    if (label) label->color = Color::Hex(0xe8223f);

    // Forces a new text even when the number is the same, since the prefix changes.
    _shown = -1;
    while (_lerpTime < 1.0f) {
        Step(dislike, _disLikeHeight);
        Label(kDislikesText, dislike->sizeDelta().y);
        co_await WaitForEndOfFrame{};
    }
    _lerpTime = 0.0f;
    // The dislike bar leaves the like bar where it stands, its foot now fixed, so the like
    // bar can shrink under it.
    const float dislikeHeight = dislike->sizeDelta().y;
    dislike->SetPivot({dislike->pivot().x, 0.0f});
    const Vec2 at = dislike->anchoredPosition();
    // The bar hung by its top, so with the pivot now at its foot it goes down by its own height to
    // stay in place.
    dislike->SetAnchoredPosition({at.x, at.y - dislikeHeight});
    if (RectTransform* parent = like->parentRect()) parent->ForceUpdate();
    if (Transform* parent = transform()->parent()) dislike->transform()->SetParent(parent, true);
    const float net = like->sizeDelta().y - dislikeHeight;
    if (label) label->color = Color::White();

    _shown = -1;
    while (_lerpTime < 1.0f) {
        // With a net of 200 the dislike bar is 300 high at a like bar of 500 and 150 at 350, so
        // its top follows the like bar's top.
        dislike->SetSizeDelta({StretchingController::kBarWidth, like->sizeDelta().y - net});
        Step(like, net);
        Label(kLikesText, like->sizeDelta().y);
        co_await WaitForEndOfFrame{};
    }
    _lerpTime = 0.0f;
    // The loop sizes the dislike bar before the like bar moves, so this closes the gap of one
    // frame and brings it to 0.
    dislike->SetSizeDelta({StretchingController::kBarWidth, like->sizeDelta().y - net});

    dislike->transform()->SetParent(transform(), true);
    like->transform()->SetParent(transform(), true);
    OnFinished.Invoke();
}

}  // namespace bw
