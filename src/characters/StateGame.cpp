/*
 * Keeps one process-wide record of the catalogue, the player and the opponent, built the first
 * time an accessor or setter needs it. Building loads the catalogue, lays the saved progress over
 * it, numbers its leagues and characters, and then listens for the progress reset. Player and
 * opponent are caches: a read fills an empty one, a setter replaces it, and Reset or Clear empties
 * it so that the next read works it out again.
 */
#include "characters/StateGame.h"

#include <string>

#include "characters/ResetProgress.h"
#include "characters/SaveGame.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {

struct State {
    bool initialized = false;
    bool initializing = false;
    std::shared_ptr<LeaguesData> data;
    std::optional<Person> player;
    std::optional<Person> opponent;
    ListenerToken resetToken = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void StateGame::EnsureInitialized() {
    State& s = S();
    // The second flag stops re-entry: a call that comes back here while the catalogue is still
    // being built returns at once instead of loading it again.
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    // Clears the flag on an exception too. A failed load then leaves initialized false, and the
    // next use tries again.
    struct Done {
        State& s;
        ~Done() { s.initializing = false; }
    } done{s};

    // A missing or broken catalogue throws AssetError: without it there is no one to play.
    s.data = Resources::Load<LeaguesData>("LeaguesData");
    SaveGame::LoadData(*s.data);
    s.initialized = true;
    AssignIndexes();
    Time::SetTargetFrameRate(60);
    s.resetToken = ResetProgress::OnResetAction.Subscribe([] { StateGame::Reset(); });
}

const std::shared_ptr<LeaguesData>& StateGame::data() {
    EnsureInitialized();
    return S().data;
}

std::optional<Person> StateGame::player() {
    EnsureInitialized();
    State& s = S();
    if (s.player) return s.player;
    if (!s.data || !s.data->single) return std::nullopt;
    const auto& single = s.data->single;

    const std::string stored = Prefs::GetString(KEY_PLAYER);
    if (!stored.empty()) {
        if (auto p = single->GetPerson(stored)) {
            s.player = Person(p, single);
            return s.player;
        }
        for (const auto& league : s.data->leagues) {
            if (auto p = league ? league->GetPerson(stored) : nullptr) {
                s.player = Person(p, league);
                return s.player;
            }
        }
        // A name from another language or an older version: play the roster's first rather
        // than nobody. The preference keeps the old name until the player chooses.
        Log::Warning("StateGame: no character named '" + stored + "'; playing the roster's first");
    }
    if (auto first = single->GetPerson(0)) s.player = Person(first, single);
    return s.player;
}

std::optional<Person> StateGame::opponent() {
    EnsureInitialized();
    State& s = S();
    if (s.opponent) return s.opponent;
    if (!s.data) return std::nullopt;
    // An empty answer is not remembered: the cache stays empty and the next read walks the
    // campaign again.
    s.opponent = s.data->NextOpponent();
    return s.opponent;
}

void StateGame::SetPlayer(std::shared_ptr<PersonSO> player, std::shared_ptr<LeagueSO> league) {
    EnsureInitialized();
    // The name has to be read before the next line moves the pointer away; a null player stores an
    // empty name.
    Prefs::SetString(KEY_PLAYER, player ? player->name : std::string());
    S().player = Person(std::move(player), std::move(league));
}

void StateGame::SetPlayer(const Person& player) {
    SetPlayer(player.personData, player.league);
}

void StateGame::SetOpponent(std::shared_ptr<PersonSO> opponent, std::shared_ptr<LeagueSO> league) {
    EnsureInitialized();
    S().opponent = Person(std::move(opponent), std::move(league));
}

void StateGame::Reset() {
    EnsureInitialized();
    Log::Info("StateGame reset");
    Prefs::SetString(KEY_PLAYER, "");
    State& s = S();
    s.player.reset();
    s.opponent.reset();
    if (s.data) s.data->Reset();
}

void StateGame::Clear() {
    EnsureInitialized();
    State& s = S();
    s.player.reset();
    s.opponent.reset();
    Prefs::SetString(KEY_PLAYER, "");
}

void StateGame::RandomPersons() {
    EnsureInitialized();
    State& s = S();
    if (!s.data) return;
    if (s.data->single) s.player = Person(s.data->single->GetRandomPerson(), s.data->single);
    if (s.data->tested) s.opponent = Person(s.data->tested->GetRandomPerson(), s.data->tested);
}

void StateGame::AssignIndexes() {
    EnsureInitialized();
    const auto& data = S().data;
    if (!data) return;
    // A null slot still uses up its number: with slot 1 empty, the leagues around it get 0 and 2.
    // The single and tested groups are not numbered here.
    for (int i = 0; i < data->leaguesCount(); ++i) {
        const auto& league = data->leagues[static_cast<size_t>(i)];
        if (!league) continue;
        league->index = i;
        for (int j = 0; j < league->personsCount(); ++j)
            if (const auto& p = league->persons[static_cast<size_t>(j)]) p->index = j;
    }
}

void StateGame::ForgetForTests() {
    State& s = S();
    // The token is lost with the old state, so the handler goes first; left behind, it would run
    // Reset a second time once the next start subscribes again.
    if (s.resetToken) ResetProgress::OnResetAction.Unsubscribe(s.resetToken);
    s = State{};
}

}  // namespace bw
