/*
 * Moves one container upwards and hangs chat items on it, so the items need no motion of their
 * own. Update lifts the container to _destination, then retires old items and calls OnAddContent;
 * the item placed there sets the next _destination and so starts the next lift. OnAddContent
 * points first at StartContent for the opening, later at Content for the random mix. Start must
 * build the bags, pools and view measures before the first item is placed. Restart, run on a
 * second chance, empties the feed and begins the opening again.
 */
#include "round/LevelController.h"

#include <algorithm>
#include <cmath>

#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/SessionResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "round/AContent.h"
#include "round/CoreSystem.h"
#include "round/FeedReport.h"
#include "shell/audio/AudioManager.h"

namespace bw {

template <class T>
T LevelController::Bag<T>::GetElement() {
    if (_elements.empty()) FilIn();
    if (_elements.empty()) return T{};  // all counts zero: the configuration forbids it
    const int index = Random::Range(0, static_cast<int>(_elements.size()));
    const T value = _elements[static_cast<size_t>(index)];
    // Equal copies are interchangeable, so removing the first match instead of the drawn index
    // keeps the counts right.
    _elements.erase(std::find(_elements.begin(), _elements.end(), value));
    return value;
}

// GetElement is defined in this source file, so each element type used by a bag needs its own
// instantiation here to link.
template class LevelController::Bag<EDirection>;
template class LevelController::Bag<ESent>;
template class LevelController::Bag<EContent>;

void LevelController::SetCurSpeed(float speed) {
    if (AudioItemMain* main = AudioManager::Main(); main && speed != _curSpeed)
        main->ChangePitch(speed);
    _curSpeed = speed;
}

int LevelController::Created(EContent kind) const {
    const auto& pull = kind == EContent::Sticker ? _stickersPull : _messagesPull;
    return pull ? pull->created() : 0;
}

void LevelController::Start() {
    CoreSystem* core = CoreSystem::Instance();
    if (!core) {
        Log::Error("LevelController: no CoreSystem in the scene; the feed does not run");
        SetEnabled(false);
        return;
    }
    _gameData = &core->GameData();
    SessionResult::ResetResult();
    _bagNumberRepeat = std::max(1, _bagNumberRepeat);

    // The bags keep pointers to these member vectors, which must hold one count per variant
    // because FilIn indexes both in step.
    _repeatsSides = {_bagNumberRepeat, _bagNumberRepeat};
    _repeatsContent = {_gameData->contentSetup.chanceMessage,
                       _gameData->contentSetup.chanceStickers};
    _bagDirection = std::make_unique<Bag<EDirection>>(_repeatsSides, _variantsDirection);
    _bagSentPlayer = std::make_unique<Bag<ESent>>(_repeatsSides, _variantsSent);
    _bagSentOpponent = std::make_unique<Bag<ESent>>(_repeatsSides, _variantsSent);
    _bagContentPlayer = std::make_unique<Bag<EContent>>(_repeatsContent, _variantsContent);
    _bagContentOpponent = std::make_unique<Bag<EContent>>(_repeatsContent, _variantsContent);

    _messagesPull = std::make_unique<ContentPull>("Message");
    _stickersPull = std::make_unique<ContentPull>("Sticker");

    if (Camera* cam = Camera::main()) {
        const float s = cam->orthographicSize;
        _deactivationDistance = s + s + 0.5f * s;
        _halfWidthLevel = s * cam->aspect();
        // The view's bottom edge lies at camera y minus s. It is kept as a depth below zero: size
        // 8.9 with the camera at 1 gives 7.9.
        _halfHeightLevel = s - cam->transform()->position().y;
    } else {
        Log::Error("LevelController: no camera; the feed is placed as if the view were 10 wide");
        _deactivationDistance = 2.5f * 8.9f;
        _halfWidthLevel = 5.0f;
        _halfHeightLevel = 8.9f;
    }

    FeedReport::Last() = FeedReport{};
    FeedReport::Last().ran = true;
    FeedReport::Last().names.reserve(10);
    FeedReport::Last().speedSamples.reserve(FeedReport::kMaxSpeedSamples);

    _indexStartMessage = 0;
    SetCurSpeed(_gameData->gameSetup.speed);
    _indentX = _gameData->gameSetup.indentX;
    _indentY = _gameData->gameSetup.indentY;

    OnAddContent = [this] { StartContent(); };
    OnAddContent();

    // Clearing the previous result belongs to the session result, once it exists.
    _secondChanceToken = SecondChance::OnSecondChance.Subscribe([this] { Restart(); });
    _speedIncrease = StartCoroutine(SpeedIncrease());
}

void LevelController::LateUpdate() {
    UpdateReport();
}

void LevelController::Update() {
    Transform* t = transform();
    if (t->position().y < _destination.y) {
        // The step is not cut at the destination. The next target is measured from where the
        // container really stands, so an overshoot widens one gap and does not add up.
        const Vec2 step = t->up() * (_curSpeed * Time::deltaTime());
        t->Translate({step.x, step.y, 0.0f});
        return;
    }
    // Storing the target before the add makes each target trigger one add; if no item is placed,
    // the two stay equal and later frames do nothing.
    if (!ApproxEqual(_destination, _prevDestination)) {
        _prevDestination = _destination;
        CheckDeactivating();
        if (OnAddContent) OnAddContent();
    }
}

// OnAddContent and the listener both capture this object, so both are dropped here. _gameData is
// null if Start found no CoreSystem.
void LevelController::OnDestroy() {
    OnAddContent = nullptr;
    if (_secondChanceToken) SecondChance::OnSecondChance.Unsubscribe(_secondChanceToken);
    _secondChanceToken = 0;
    if (_gameData) SetCurSpeed(_gameData->gameSetup.speed);
}

// Adds the league's increase once per period. From 1.0 with increase 0.25 and maximum 1.6 the
// speed goes 1.25, 1.5, 1.75 and the routine ends. Clearing IsSpeedIncrease from outside pauses
// the steps while the periods keep running.
Routine LevelController::SpeedIncrease() {
    IsSpeedIncrease = true;
    auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) co_return;
    const SpeedIncreaseData data = opponent->league->speedIncreaseData;
    if (data.period <= 0.0f || data.increase <= 0.0f || _curSpeed >= data.maxSpeed) co_return;
    const float increase = data.increase;
    const float max = data.maxSpeed;
    while (true) {
        co_await WaitForSeconds{data.period};
        if (IsSpeedIncrease) {
            // The last step may pass the maximum by up to one increase; it is not cut back.
            SetCurSpeed(_curSpeed + increase);
            if (_curSpeed >= max) {
                IsSpeedIncrease = false;
                co_return;
            }
        }
    }
}

void LevelController::UpdateReport() {
    FeedReport& r = FeedReport::Last();
    const double before = r.seconds;
    r.seconds += Time::deltaTime();
    // Samples at the start and on entering a new ten-second span: 9.99 to 10.01 moves the quotient
    // from 0 to 1 and is stored under 10.
    const bool sample =
        before == 0.0 || static_cast<int>(r.seconds / 10.0) != static_cast<int>(before / 10.0);
    if (sample && r.speedSamples.size() < FeedReport::kMaxSpeedSamples)
        r.speedSamples.emplace_back(std::floor(r.seconds / 10.0) * 10.0, _curSpeed);
    r.live = ContentCount();
    r.createdMessages = Created(EContent::Message);
    r.createdStickers = Created(EContent::Sticker);
    r.recycled = recycled_;
    r.speed = _curSpeed;
}

// Takes an item that Generate has already filled, because kind, style and sentiment index the
// counters and its size sets the next target.
void LevelController::Enqueue(AContent* content) {
    FeedReport& r = FeedReport::Last();
    const int kind = static_cast<int>(content->type());
    ++r.styles[kind][static_cast<int>(content->style())];
    ++r.sentiments[kind][static_cast<int>(content->sent())];
    _contentQueue.Enqueue(Ref<AContent>(content));
    AssignPosition(content);
    AssignName(content);
}

void LevelController::StartContent() {
    ++_indexStartMessage;
    // The opening is left, right, left with fixed-size messages; the fourth call adds the first
    // random item and hands over to Content.
    if (_indexStartMessage == 1 || _indexStartMessage == 3 || _indexStartMessage == 2) {
        const bool player = _indexStartMessage != 2;
        const EDirection side = player ? EDirection::Left : EDirection::Right;
        const ESent sent = (player ? _bagSentPlayer : _bagSentOpponent)->GetElement();
        AContent* content = _messagesPull->GetContent(transform());
        content->Generate(EContent::Message, EStyleContent::NotAssigned, side, sent, true);
        Enqueue(content);
        return;
    }
    Content();
    OnAddContent = [this] { Content(); };
}

// The side is drawn first because each side owns its kind and sentiment bags, which keeps the mix
// exact per side and not just overall.
void LevelController::Content() {
    const EDirection side = _bagDirection->GetElement();
    const bool right = side == EDirection::Right;
    const EContent kind = (right ? _bagContentOpponent : _bagContentPlayer)->GetElement();
    const ESent sent = (right ? _bagSentOpponent : _bagSentPlayer)->GetElement();
    auto& pull = kind == EContent::Sticker ? _stickersPull : _messagesPull;
    AContent* content = pull->GetContent(transform());
    content->Generate(kind, EStyleContent::NotAssigned, side, sent, false);
    Enqueue(content);
}

void LevelController::AssignPosition(AContent* content) {
    Transform* container = transform();
    const Vec2 p = container->position().xy();
    const Vec2 itemSize = content->size();
    _destination = p + Vec2{0.0f, itemSize.y + _indentY};

    Transform* item = content->transform();
    const Vec3 angles = item->eulerAngles();
    item->SetParent(container, true);
    item->SetEulerAngles(angles);

    // With a half width of 5, stickers centre at 2.5, while a message 5 wide with a gap of 0.3
    // centres at 2.2.
    const float h = content->type() == EContent::Sticker
                        ? _halfWidthLevel * 0.5f
                        : _halfWidthLevel - itemSize.x * 0.5f - _indentX;
    const float x = content->direction() == EDirection::Right ? h : -h;
    const float y = -(_halfHeightLevel + itemSize.y * 0.5f);
    const Vec3 local = container->localPosition();
    // Subtracting the container's position cancels its rise: an item 1.5 high with a half height
    // of 8.9 belongs at y -9.65, which under a container at 12 becomes -21.65.
    item->SetLocalPosition(Vec3{x, y, 0.0f} - local);

    // CheckDeactivating subtracts the same sum, so an item's size must not change while it is
    // live.
    _contentsDistance += itemSize.y + _indentY;
    if (_firstMessagePos.SqrMagnitude() <= 0.0f) _firstMessagePos = item->position().xy();
}

void LevelController::AssignName(AContent* content) {
    std::string name = content->person() ? content->person()->name : std::string("Nobody");
    name += '_';
    name += ToString(content->type());
    name += '_';
    name += ToString(content->sent());
    name += '_';
    name += std::to_string(_countName);
    if (firstNames_.size() < 10) {
        firstNames_.push_back(name);
        FeedReport::Last().names = firstNames_;
    }
    content->SetName(std::move(name));
    ++_countName;
}

// Drops the oldest items until the live height fits: at 23 against a limit of 22.25, retiring an
// item of 1.5 plus a gap of 0.5 leaves 21.
void LevelController::CheckDeactivating() {
    while (_contentsDistance > _deactivationDistance && !_contentQueue.Empty()) {
        Ref<AContent> oldest = _contentQueue.Dequeue();
        AContent* content = oldest.Get();
        if (!content) continue;
        _contentsDistance -= content->size().y + _indentY;
        content->Deactivate();
        ++recycled_;
        if (OnRemoveContent) OnRemoveContent(content);
    }
}

void LevelController::Restart() {
    Log::Info("Level Restart");
    // Stopping the old ramp first keeps two ramps from adding speed together.
    StopAllCoroutines();
    SetCurSpeed(_gameData->gameSetup.speed);
    _speedIncrease = StartCoroutine(SpeedIncrease());
    while (!_contentQueue.Empty()) {
        if (AContent* content = _contentQueue.Dequeue().Get()) content->Deactivate();
    }
    // The container stays where it has risen to, since AssignPosition works from its current
    // position.
    _contentsDistance = 0.0f;
    _indexStartMessage = 0;
    OnAddContent = [this] { StartContent(); };
    OnAddContent();
}

}  // namespace bw
