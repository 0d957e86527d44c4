// The round driver: owns the rising chat feed. The feed container rises at the feed speed;
// each time it has risen by the newest item's height plus the gap, the next item enters just
// below the view. Side, kind and sentiment come from shuffle bags; items come from two pools
// and are recycled once the live items stand more than 1.25 view heights tall.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Routine.h"
#include "round/ContentPull.h"
#include "round/GameDataSO.h"
#include "round/RoundTypes.h"

namespace bw {

class AContent;

class LevelController : public Component {
  public:
    // A shuffle bag: each variant comes out exactly its repeat count of times per cycle, in
    // random order. The arrays are kept by reference and must outlive the bag.
    template <class T>
    class Bag {
      public:
        Bag(const std::vector<int>& numbersRepeats, const std::vector<T>& variants)
            : _numbersRepeats(&numbersRepeats), _variants(&variants) {}
        T GetElement();
        void FilIn();
        size_t Remaining() const { return _elements.size(); }

      private:
        const std::vector<int>* _numbersRepeats;
        const std::vector<T>* _variants;
        std::vector<T> _elements;
    };

    int _bagNumberRepeat = 1;  // authored

    Vec2 FirstMessagePos() const { return _firstMessagePos; }
    float CurSpeed() const { return _curSpeed; }
    void SetCurSpeed(float speed);
    int ContentCount() const { return static_cast<int>(_contentQueue.Count()); }
    bool IsSpeedIncrease = false;

    virtual void Content();
    virtual void StartContent();
    virtual void Restart();

    void AssignPosition(AContent* content);
    void AssignName(AContent* content);
    void CheckDeactivating();

    std::function<void()> OnAddContent;
    std::function<void(AContent*)> OnRemoveContent;

    // Read-only views for the report, tests and the avatar bot.
    const RingQueue<Ref<AContent>>& liveItems() const { return _contentQueue; }
    int Created(EContent kind) const;
    int recycled() const { return recycled_; }
    // Items placed since the feed started (the running number of their names).
    int placed() const { return _countName; }
    float contentsDistance() const { return _contentsDistance; }
    float deactivationDistance() const { return _deactivationDistance; }
    Vec2 destination() const { return _destination; }
    const std::vector<std::string>& firstNames() const { return firstNames_; }

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The speed ramp of the feed; a routine that adds nothing until the speed control exists.
    virtual Routine SpeedIncrease();

    GameDataSO* _gameData = nullptr;
    std::vector<int> _repeatsSides;
    std::vector<int> _repeatsContent;
    std::vector<EDirection> _variantsDirection{EDirection::Left, EDirection::Right};
    std::vector<ESent> _variantsSent{ESent::Bad, ESent::Good};
    std::vector<EContent> _variantsContent{EContent::Message, EContent::Sticker};
    std::unique_ptr<Bag<EDirection>> _bagDirection;
    std::unique_ptr<Bag<ESent>> _bagSentPlayer, _bagSentOpponent;
    std::unique_ptr<Bag<EContent>> _bagContentPlayer, _bagContentOpponent;

    RingQueue<Ref<AContent>> _contentQueue{32};
    std::unique_ptr<ContentPull> _messagesPull, _stickersPull;
    Vec2 _firstMessagePos;
    int _indexStartMessage = 0;
    float _indentX = 0.0f, _indentY = 0.0f;
    float _curSpeed = 0.0f;
    float _halfWidthLevel = 0.0f;
    float _halfHeightLevel = 0.0f;
    float _contentsDistance = 0.0f;
    float _deactivationDistance = 0.0f;
    Vec2 _prevDestination, _destination;
    int _countName = 0;
    RoutineHandle _speedIncrease;
    ListenerToken _secondChanceToken = 0;
    int recycled_ = 0;
    std::vector<std::string> firstNames_;

  private:
    void Enqueue(AContent* content);
    void UpdateReport();
};

template <class T>
void LevelController::Bag<T>::FilIn() {
    for (size_t i = 0; i < _variants->size(); ++i)
        for (int n = 0; n < (*_numbersRepeats)[i]; ++n)
            _elements.push_back((*_variants)[i]);
}

}  // namespace bw
