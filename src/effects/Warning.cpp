/*
 * Shows and pulses the child images while the opponent's score difference is at or above a
 * threshold. Awake records each image's own scale and alpha, Start hides them, and Update works
 * out the threshold once the board has a target, then animates from the recorded values, so that
 * changes never add up.
 */
#include "effects/Warning.h"

#include <cmath>

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "scoring/ScoreController.h"

namespace bw {

void Warning::Awake() {
    if (const auto opponent = StateGame::opponent()) opponent_ = opponent->personData;
    std::vector<Image*> found;
    gameObject()->GetComponentsInChildren<Image>(found, true);
    images_.clear();
    images_.reserve(found.size());
    for (Image* image : found)
        images_.push_back({image, image->transform()->localScale(), image->color.a});
}

bool Warning::ReadTarget() {
    // The scoreboard sets its target on its own first frame, which may come after this one.
    if (warningScore_ > 0) return true;
    const ScoreController* board = board_.Get();
    if (!board || board->ScoreTarget() <= 0) return false;
    // Rounded down: 90 percent of 25 gives 22. Once above zero the value is kept; until then
    // Update tries again each frame.
    warningScore_ = static_cast<int>(percent / 100.0f * static_cast<float>(board->ScoreTarget()));
    return warningScore_ > 0;
}

void Warning::Start() {
    board_ = FindObjectOfType<ScoreController>();
    ReadTarget();
    SetShown(false);
}

// Scale and alpha are restored both ways, so a pulse cut off midway leaves no trace.
void Warning::SetShown(bool shown) {
    for (Pulse& p : images_)
        if (Image* image = p.image.Get()) {
            image->gameObject()->SetActive(shown);
            image->transform()->SetLocalScale(p.scale);
            image->color.a = p.alpha;
        }
}

void Warning::Update() {
    if (!opponent_ || !ReadTarget()) return;
    const bool due = opponent_->score.diffScore >= warningScore_;
    if (due != isPlayed_) {
        isPlayed_ = due;
        clock_ = 0.0f;
        SetShown(due);
    }
    if (!isPlayed_ || watch_.Still()) return;
    // Out to `scale` and transparent, and back, endlessly.
    clock_ += Time::deltaTime();
    float t = 1.0f;
    if (duration > 0.0f) {
        // The phase runs from 0 to 2 and is folded back: with duration 2, a clock of 3 gives 1.5,
        // which enters the ease as 0.5.
        const float phase = std::fmod(clock_, 2.0f * duration) / duration;
        t = Evaluate(ease, phase <= 1.0f ? phase : 2.0f - phase);
    }
    for (Pulse& p : images_)
        if (Image* image = p.image.Get()) {
            const float k = 1.0f + (scale - 1.0f) * t;
            image->transform()->SetLocalScale({p.scale.x * k, p.scale.y * k, p.scale.z});
            image->color.a = p.alpha * (1.0f - t);
        }
}

}  // namespace bw
