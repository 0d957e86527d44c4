// The guest's like stream: a third character pops up beside the chat now and then and drops
// likes on the opponent or dislikes on the player in short bursts, at the rates the opponent's
// power sets. Independent of the feed: the scores change directly, with no portrait reaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bw {

class LeagueSO;
class PersonSO;
class PersonUI;
class TutorialRule;

class BossShower : public Component {
  public:
    enum class ETypeAddLike : int32_t { Like = 0, Dislike = 1 };

    // One stream's burst size and the time from one burst's start to the next.
    struct StreamTiming {
        int count = 1;
        float period = 0.0f;
    };

    // Run when the stream starts; each rule's Check goes here once the tutorial exists.
    std::vector<std::shared_ptr<TutorialRule>> _tutorials;
    float _minDelaySecond = 5.0f;
    float _delaySekondAddLike = 0.5f;
    float _delaySekondFirstLike = 2.0f;
    float _busyDelaySekond = 2.0f;
    // Where the flying likes start; a transform under the guest's portrait.
    Ref<GameObject> _startFX;

    // Raised after every single like or dislike of a burst.
    Event<ETypeAddLike> OnAdd;

    // The second chance: abandons any burst and starts both streams afresh.
    void Restart();

    // Burst size and period for a rate per minute (above 0); writes the "delay" log line.
    StreamTiming AssignValueForTime(int ratePerMinute) const;

    // The guest of a round against `opponent` of `league` with the player's character `player`:
    // the league's boss, or when the boss is the opponent, another of the league who is neither
    // the boss nor named as the player. None when nobody fits.
    static std::shared_ptr<PersonSO> ChooseGuest(const LeagueSO& league, const PersonSO& opponent,
                                                 const std::shared_ptr<PersonSO>& player);

    PersonUI* bossUI() const { return _bossUI.Get(); }
    bool busy() const { return _busy; }
    int likeCount() const { return _likeCount; }
    int dislikeCount() const { return _dislikeCount; }
    Vec3 likeRotation() const { return _likeRotation; }
    Vec3 dislikeRotation() const { return _dislikeRotation; }
    Vec3 likePosition() const { return _likePosition; }
    Vec3 dislikePosition() const { return _dislikePosition; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Activate();
    void AssignAvatar();
    void ShowGuest(bool show);
    // Turns and places the guest for a burst of `type`; hidden, its body then lies off screen.
    void Pose(ETypeAddLike type);
    Routine Stream(ETypeAddLike type, StreamTiming timing);
    Routine PeriodicAppearanceLikes(ETypeAddLike type, int count);

    Ref<PersonUI> _bossUI;
    std::shared_ptr<PersonSO> _opponentData;
    std::shared_ptr<PersonSO> _playerData;
    std::shared_ptr<PersonSO> _guest;
    int _likeCount = 1;
    int _dislikeCount = 1;
    bool _busy = false;
    Vec3 _likeRotation, _dislikeRotation, _likePosition, _dislikePosition;
    ListenerToken _secondChanceToken = 0;
};

// What the last round's guest gave, kept past the end of its scene for the run report.
struct GuestReport {
    bool present = false;  // a guest was chosen and its streams started
    std::string name;
    int likes = 0;     // likes given to the opponent
    int dislikes = 0;  // dislikes that counted against the player

    static GuestReport& Last() {
        static GuestReport report;
        return report;
    }
    static void Reset() {
        GuestReport& r = Last();
        r.present = false;
        r.name.clear();
        r.likes = r.dislikes = 0;
    }
};

}  // namespace bw
