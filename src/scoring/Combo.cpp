/*
 * Counts touches in a row on one item and, when enough have come, books a run of extra likes in a
 * fixed table of slots. Update pays the runs out over time through AdderLike::AddLike, so extras
 * score and notify like ordinary landings. They do not pass through OnTouch, so extras never feed
 * the count that released them.
 */
#include "scoring/Combo.h"

#include "avatar/PlayerController.h"
#include "economy/ComboData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "round/AContent.h"
#include "scoring/AdderLike.h"

namespace bw {

void Combo::Awake() {
    const ComboData& data = ComboProxy::Instance().Data();
    _extraLikes = data.ExtraLikes();
    _touchesApply = data.TouchesApply();
    _adder = gameObject()->GetComponent<AdderLike>();
    ComboReport::Last() = ComboReport{};
    if (!_adder) Log::Warning("Combo on " + gameObject()->name() + " without the like adder");
}

void Combo::Start() {
    // Without a subscription Check is never called by a touch, and Enabled reports false.
    if (_extraLikes <= 0 || !_adder) return;
    _touchToken = PlayerController::OnTouch.Subscribe([this](AContent* c) { Check(c); });
}

void Combo::OnDestroy() {
    if (_touchToken) PlayerController::OnTouch.Unsubscribe(_touchToken);
    _touchToken = 0;
}

void Combo::Check(AContent* content) {
    if (!content) return;
    if (_curContent.Get() == content) {
        ++_curTouches;
        // With _touchesApply at 3, touches 1, 2 and 3 release a run and the count returns to 0.
        // The item stays current, so three more touches on it release another.
        if (_curTouches >= _touchesApply) {
            StartCombo(content);
            _curTouches = 0;
        }
        return;
    }
    // The first touch of an item only starts its count.
    _curContent = content;
    _curTouches = 1;
}

void Combo::StartCombo(AContent* content) {
    _adding = true;
    ++_runs;
    ++ComboReport::Last().runs;
    for (PeriodicAddition& run : _running) {
        // A slot is free once its additions are spent or its item is gone. A free slot is taken
        // even if the same item already has a run, and the two then pay out side by side.
        if (run.left > 0 && run.content.Get()) continue;
        run = {content, _extraLikes, _periodAddLikes};
        return;
    }
    // Every slot busy: the extras join a run on the same item, else the one nearest its end,
    // so no bought like is lost.
    PeriodicAddition* target = &_running[0];
    for (PeriodicAddition& run : _running) {
        if (run.content.Get() == content) {
            target = &run;
            break;
        }
        if (run.left < target->left) target = &run;
    }
    // The slot goes to another item, so its remaining additions are paid at once to the old item
    // before the slot is overwritten.
    if (target->content.Get() != content) {
        for (; target->left > 0; --target->left) {
            ++_extraAdded;
            ++ComboReport::Last().extraLikes;
            _adder->AddLike(target->content.Get());
        }
        *target = {content, 0, _periodAddLikes};
    }
    target->left += _extraLikes;
}

void Combo::Update() {
    // Most frames no run is adding: the slots are walked only while one may be.
    if (!_adding) return;
    // Cleared before the walk and set again by a slot with additions left, so the walking stops
    // after the last run ends.
    _adding = false;
    const float dt = Time::deltaTime();
    for (PeriodicAddition& run : _running) {
        if (run.left <= 0) continue;
        AContent* item = run.content.Get();
        if (!item) {
            run.left = 0;
            continue;
        }
        run.wait -= dt;
        // A long frame pays out all that fell due. With a period of 0.1, a wait of 0.05 and a
        // frame of 0.2, wait goes to -0.15, then -0.05, then 0.05: two extras, and the remainder
        // carries over.
        while (run.left > 0 && run.wait <= 0.0f) {
            --run.left;
            run.wait += _periodAddLikes;
            ++_extraAdded;
            ++ComboReport::Last().extraLikes;
            _adder->AddLike(item);
        }
        _adding = _adding || run.left > 0;
    }
}

}  // namespace bw
