// The result show's bars. Under each portrait a like bar grows to the character's likes, a
// dislike bar eats into it from the top down to the net score, then the bars collapse while
// both portraits move to the middle and act out winning or losing.
//
// The bar unit is the reference height of the larger like count of the two characters, so that
// side's like bar is exactly _heightMax high and the other's is proportional. When neither has a
// like the unit is 0 and every bar stays at zero height.
//
// Timeline (every bar tween takes _duration, every pause _interval): a pause; both sides at once
// (likes up, pause, dislikes down from the top, pause, the like bar down to the net score while
// the dislike bar goes, pause; then the like bar collapses, the portrait leaves its bar for the
// finish height and its Winner or Loser behaviour starts; pause); a pause; the end. After a
// death the bars never grow: each side goes straight to the collapse.
//
// The end raises OnFinishedDrawResult (this show's own listeners) and then the class-wide
// OnShowFinished, once per show; Finished() tells the same to code that polls. The result panel
// and the claim buttons wait for it. The controller clears OnShowFinished when destroyed.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bw {

class AStateOpponentFinish;
class GameObject;
class Image;
class PersonSO;
class PersonUI;
class RectTransform;
class Text;

class StretchingController : public Component {
  public:
    // Bar widths in reference units.
    static constexpr float kBarWidth = 300.0f;
    // Seconds the portraits take to reach the finish height.
    static constexpr float kMoveDuration = 1.0f;

    struct ScoreHeight {
        float like = 0.0f;
        float dislike = 0.0f;
    };

    // One side: its portrait riding on its like bar, the dislike bar hanging from the like bar's
    // top, and the count under the bars.
    struct Opponent {
        Ref<GameObject> _personGO;
        Ref<PersonUI> _personUi;
        Ref<RectTransform> _likeRect;
        Ref<RectTransform> _dislikeRect;
        Ref<Text> _countTxt;
        ScoreHeight scoreHeight;
        Ref<AStateOpponentFinish> stateFinish;
        // Where the portrait's middle ends across, in the controller's own space.
        float finishX = 0.0f;

        // The character the portrait shows; none before the first frame.
        PersonSO* person() const;
        RectTransform* rect() const;
        void ShowState();
    };

    StretchingController(Opponent player, Opponent opponent, float heightMax, float finishY)
        : _player(std::move(player)),
          _opponent(std::move(opponent)),
          _heightMax(heightMax),
          _finishY(finishY) {}

    float _duration = 1.0f;
    float _interval = 0.5f;

    Event<> OnFinishedDrawResult;
    static inline Event<> OnShowFinished;
    // True from the end of the current show until the next show starts.
    static bool Finished() { return finished_; }

    const Opponent& player() const { return _player; }
    const Opponent& opponent() const { return _opponent; }
    // Reference height of one like; 0 when neither side has a like.
    float unit() const { return _unit; }

    // The reference height of one like: heightMax over the larger of the two like counts, or 0
    // when neither is above 0.
    static float Unit(float heightMax, int likesA, int likesB);

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void SetStatesOpponents();
    void DrawResult();
    Sequence AnimateStretching(Opponent& side);
    void AssignPosition(RectTransform* rect);
    void ShowCount(size_t side);
    Opponent& Side(size_t side) { return side == 0 ? _player : _opponent; }

    Opponent _player;
    Opponent _opponent;
    float _heightMax;
    // Where the portraits finish, in the controller's own space (its middle is 0).
    float _finishY;
    float _unit = 0.0f;
    std::array<int, 2> _shownCount{-1, -1};
    std::array<bool, 2> _countFrozen{false, false};

    static inline bool finished_ = false;
};

// The single-bar variant: one character of SelectedPersons (the left one or the right one) on
// one like bar and one dislike bar, driven frame by frame along an easing curve with a label
// counting along ("LIKES: n", then "DISLIKES: n" in red, then "LIKES: n" again). Its dislike bar
// never outgrows its like bar. Without a character to show it does nothing.
class Stretching : public Component {
  public:
    static constexpr std::string_view kLikesText = "LIKES: ";
    static constexpr std::string_view kDislikesText = "DISLIKES: ";

    struct Parts {
        Ref<PersonUI> _avatar;
        Ref<Text> label;
        Ref<RectTransform> likeBar;
        Ref<RectTransform> dislikeBar;  // hangs from the like bar's top
    };

    Stretching(Parts parts, bool left, float heightMax, float speed = 1.0f,
               Ease curve = Ease::InOutQuad)
        : _parts(std::move(parts)),
          _curve(curve),
          _speed(speed),
          _heightMax(heightMax),
          _left(left) {}

    Event<> OnFinished;

    float likeHeight() const { return _likeHeight; }
    float disLikeHeight() const { return _disLikeHeight; }
    float oneLikeHeight() const { return _oneLikeHeight; }

  protected:
    void Start() override;
    void OnDestroy() override { OnFinished.Clear(); }

  private:
    Routine Bars();
    // One frame of a phase: the bar moves from where it is towards `goal`.
    void Step(RectTransform* bar, float goal);
    void Label(std::string_view prefix, float height);

    Parts _parts;
    Ease _curve;
    float _speed;
    float _heightMax;
    bool _left;
    float _lerpTime = 0.0f;
    float _likeHeight = 0.0f;
    float _disLikeHeight = 0.0f;
    float _oneLikeHeight = 0.0f;
    int _shown = -1;
};

}  // namespace bw
