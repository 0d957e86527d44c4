/*
 * Listens to the carousel's change event while enabled and redraws the portrait with each
 * character it sends. The controller is looked up in Awake, before OnEnable needs it to subscribe.
 */
#include "selection/PersonClone.h"

#include "selection/ScrollersController.h"

namespace bw {

void PersonClone::Awake() {
    if (!_scrollersController.Get()) _scrollersController = ScrollersController::Instance();
}

void PersonClone::OnEnable() {
    ScrollersController* controller = _scrollersController.Get();
    // A non-zero token means already subscribed; a second subscription would overwrite it and
    // leave the first with no way to be removed.
    if (!controller || token_) return;
    Ref<PersonClone> self(this);
    token_ = controller->OnChangePerson.Subscribe([self](std::shared_ptr<PersonSO> person) {
        if (PersonClone* clone = self.Get()) clone->UpdatePerson(std::move(person));
    });
}

void PersonClone::OnDisable() {
    if (ScrollersController* controller = _scrollersController.Get(); controller && token_)
        controller->OnChangePerson.Unsubscribe(token_);
    token_ = 0;
}

void PersonClone::UpdatePerson(std::shared_ptr<PersonSO> person) {
    SetPerson(std::move(person));
}

}  // namespace bw
