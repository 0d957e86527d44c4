// Listener lists that screens raise and bind to when the shown character or league changes
// (the carousels raise the Change ones).
#pragma once

#include <memory>

#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "platform/core/Event.h"

namespace bw {

class PersonEvent : public Event<std::shared_ptr<PersonSO>> {};
class ChangePersonEvent : public Event<std::shared_ptr<PersonSO>> {};
class ChangeLeagueEvent : public Event<std::shared_ptr<LeagueSO>> {};

}  // namespace bw
