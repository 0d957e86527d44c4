// The finishing move of the result show. Each move is a FatalityData: an effect template put
// under every finishing portrait's "Fatality" anchor and the state machine the portraits play
// it with. The portraits' machines carry the triggers "Winner" and "Loser" (fired by the
// Winner and Loser behaviours) and the bool "Fatality" (set by OnPlay); the losing side acts
// the move out, the winning side gloats.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class AnimatorController;
class PersonUI;
class RectTransform;

struct FatalityData {
    std::string _name;
    // Name of the registered object template of the move's effect.
    std::string fatalityTemplate;
    // Given to every finishing portrait.
    std::shared_ptr<const AnimatorController> controller;

    const std::string& name() const { return _name; }
};

class FatalityController : public Component {
  public:
    // A portrait that plays the move, with the place its effect goes.
    struct FinishingPortrait {
        Ref<PersonUI> person;
        Ref<RectTransform> fatality;
    };

    FatalityController(std::vector<std::shared_ptr<const FatalityData>> datas,
                       std::vector<FinishingPortrait> persons)
        : _fatalityDatas(std::move(datas)), _persons(std::move(persons)) {}

    // Raised by OnPlay with the move being played.
    Event<const FatalityData&> OnFatality;

    // Sets "Fatality" on every finishing portrait: the move plays.
    void OnPlay();

    // The move chosen on the first frame; none before it or without any move.
    const FatalityData* curFatalityData() const { return _curFatalityData.get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { OnFatality.Clear(); }

  private:
    std::vector<std::shared_ptr<const FatalityData>> _fatalityDatas;
    std::vector<FinishingPortrait> _persons;
    std::shared_ptr<const FatalityData> _curFatalityData;
};

}  // namespace bw
