/*
 * Carries one avatar from its death to the end of the round. Update watches for flattening while
 * the death zones call Die directly; both report the cause first, since Die is not told it. Die
 * sets the shared flag the zones check, closes the life's time in AvatarReport, switches the
 * avatar's parts off and starts EndOfDeath, which waits out the effect, hands over and destroys
 * the object.
 */
#include "avatar/PlayerDeath.h"

#include "avatar/AvatarReport.h"
#include "avatar/PlayerController.h"
#include "avatar/SecondChance.h"
#include "characters/StateGame.h"
#include "effects/ParticleBurst.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
std::string_view OpponentName() {
    auto opponent = StateGame::opponent();
    return opponent && opponent->personData ? std::string_view(opponent->personData->name) : "";
}
}  // namespace

PlayerDeath::~PlayerDeath() = default;

void PlayerDeath::ReportDeath(std::string_view cause) {
    FirebaseCustomEvents::LogPlayerDeath(OpponentName(), cause);
    AvatarReport::Last().deaths.emplace_back(cause);
}

void PlayerDeath::Start() {
    if (auto* controller = gameObject()->GetComponent<PlayerController>())
        _sizeToDeath = controller->Data().sizeToDeath;
    // The flag is static and outlives the avatar that set it, so the next one clears it here.
    isDie_ = false;
}

void PlayerDeath::Update() {
    if (isDie_) return;
    if (transform()->localScale().y < _sizeToDeath) {
        ReportDeath("Top_Flatten_Death");
        Die(true);
    }
}

void PlayerDeath::Die(bool particle) {
    // NewRound can clear isDie_ while this avatar still exists; dead_ stays set, so a late call
    // does nothing.
    if (dead_) return;
    dead_ = true;
    isDie_ = true;
    const Vec3 p = transform()->position();
    // Stays zero unless an effect with a ParticleBurst is spawned.
    endDelay_ = 0.0f;
    if (particle && !_fxDeath.empty() && Templates::Has(_fxDeath)) {
        GameObject* fx = Instantiate(_fxDeath);
        fx->transform()->SetPosition({p.x, p.y, 0.0f});
        if (auto* burst = fx->GetComponent<ParticleBurst>()) endDelay_ = burst->duration;
    }
    AudioManager::Play(AudioNotifications::Dead);
    FacebookManager::Event("Death", OpponentName());
    AvatarReport& report = AvatarReport::Last();
    if (report.lifeStart >= 0.0) report.aliveSeconds += Time::time() - report.lifeStart;
    // PlayerController::OnDestroy adds the same span if lifeStart is still set. With a start at 10
    // and death at 14, 4 seconds are added here and none later.
    report.lifeStart = -1.0;
    StartCoroutine(EndOfDeath(endDelay_));
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* collider = gameObject()->GetComponent<Collider2D>()) collider->SetEnabled(false);
    if (auto* controller = gameObject()->GetComponent<PlayerController>())
        controller->SetEnabled(false);
    SetEnabled(false);  // the flattening check stops with the avatar
}

Routine PlayerDeath::EndOfDeath(float delay) {
    co_await WaitForSeconds{delay};
    Log::Debug("Player death");
    // A SecondChance that is found takes over from here, and OnDeath is then not raised by this
    // method.
    if (auto* secondChance = FindObjectOfType<SecondChance>())
        secondChance->StartSecondChance();
    else
        OnDeath.Invoke();
    Destroy(gameObject());
}

}  // namespace bw
