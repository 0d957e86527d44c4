/*
 * Overwrites the texts held in shared assets with phrases of the current language.
 * CollectGameAssets gathers the assets and has to run before a pass can reach them; the Localize
 * methods then build a slash-separated path for each text and hand it to Put, PutLines or
 * PutReplicas. The passes run at Start and again on each language change while the component is
 * enabled. Paths are built from asset names or from the cached kit word, because the shown names
 * are themselves overwritten by the passes.
 */
#include "shell/SOLocalizer.h"

#include <map>

#include "achievements/AchievementKits.h"
#include "achievements/Achievements.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Resources.h"
#include "platform/locale/Localization.h"
#include "platform/storage/Prefs.h"
#include "round/GameDataSO.h"
#include "scoring/Encouraging.h"

namespace bw {

namespace {

// Joins the parts with '/', so "Characters", "Anna" and "Name" give "Characters/Anna/Name".
std::string Path(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

// The character a stored "Player" value names, in whichever language it was stored: the
// current names, then every table's names, then the asset's own file name.
std::shared_ptr<PersonSO> FindStoredPlayer(const std::vector<std::shared_ptr<PersonSO>>& cast,
                                           std::string_view stored) {
    // An empty value means no selection is stored, and must not match a character whose name
    // happens to be empty.
    if (stored.empty()) return nullptr;
    for (const auto& p : cast)
        if (p && p->name == stored) return p;
    // The value may have been saved under another language than the names now show, so each table
    // is asked for each character's name. List phrases are passed over, as a name is a single
    // text.
    for (const PhraseTable& table : Localization::Languages()) {
        for (const auto& p : cast) {
            if (!p) continue;
            const Phrase* name = table.Find(Path({SOLocalizer::CHARACTER_STRING_GROUP,
                                                  SOLocalizer::AssetWord(p->assetName), "Name"}));
            if (name && !name->isList && name->text == stored) return p;
        }
    }
    for (const auto& p : cast)
        if (p && p->assetName == stored) return p;
    return nullptr;
}

// The phrase into `into`; a phrase no table has (content newer than the tables) leaves the
// authored text in place rather than show a path, and is logged once.
void Put(std::string& into, const std::string& path) {
    std::string text = Localization::Translate(path);
    if (Localization::Has(path)) into = std::move(text);
}

// Replaces the lines only when the current tables have the phrase. Otherwise Translate is called
// just so the gap is logged as in Put, and its result is dropped.
void PutLines(Replicas& into, const std::string& path) {
    if (Localization::Has(path))
        into.SetReplicas(Localization::TranslateLines(path));
    else
        (void)Localization::Translate(path);
}

void PutReplicas(AllReplicas& into, const std::string& good, const std::string& bad) {
    // Both sides are created when absent, so the dereferences below are valid even for an asset
    // authored without lines.
    if (!into._good) into._good.emplace();
    if (!into._bad) into._bad.emplace();
    PutLines(*into._good, good);
    PutLines(*into._bad, bad);
}

}  // namespace

// Leading blanks are skipped: for "  Gold League" start is 2 and end is 6, which gives "Gold". A
// name with no second blank runs to its end, and an empty or all-blank name gives an empty word.
std::string SOLocalizer::AssetWord(std::string_view name) {
    const size_t start = name.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const size_t end = name.find(' ', start);
    return std::string(name.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string SOLocalizer::KitWord(const AAchievementKit& kit) {
    // The cache lives as long as the process and outlasts any one localizer. The first call for a
    // kit id fixes its word, so it must come before that kit's name is translated; later calls
    // ignore the name.
    static std::map<int, std::string> words;
    auto it = words.find(kit.id());
    if (it == words.end()) it = words.emplace(kit.id(), AssetWord(kit.name())).first;
    return it->second;
}

void SOLocalizer::CollectGameAssets() {
    _leagues.clear();
    _characters.clear();
    _achievements.clear();
    const std::shared_ptr<LeaguesData>& data = StateGame::data();
    if (data) {
        // Adds a league and its persons once each, compared by pointer, since the same league or
        // person can be reached by more than one route. A null person starts as seen and is
        // therefore not added.
        auto add = [this](const std::shared_ptr<LeagueSO>& league) {
            if (!league) return;
            for (const auto& known : _leagues)
                if (known == league) return;
            _leagues.push_back(league);
            for (const auto& p : league->persons) {
                bool seen = !p;
                for (const auto& known : _characters)
                    seen = seen || known == p;
                if (!seen) _characters.push_back(p);
            }
        };
        add(data->single);
        for (const auto& league : data->leagues)
            add(league);
        add(data->tested);
        add(data->_turorial);
    }
    if (AchievementsData* kits = Achievements::data())
        for (AAchievementKit* kit : kits->kits())
            if (kit) _achievements.push_back(kit);
    if (Resources::Exists("GameData")) _gameDataSo = Resources::Load<GameDataSO>("GameData");
    _encouragingData = &EncouragingProxy::Instance().MutableData();
}

void SOLocalizer::Start() {
    LocalizeLeagues();
    LocalizeAchievements();
    LocalizeCharacters();
    LocalizeStandardReplicas();
    LocalizeSprites();
}

void SOLocalizer::OnEnable() {
    // The callback holds a Ref instead of a bare pointer and checks it before use, so a call that
    // finds the component gone does nothing.
    _token = Localization::OnLanguageChanged().Subscribe([ref = Ref<SOLocalizer>(this)] {
        if (SOLocalizer* self = ref.Get()) self->UpdateLocalization();
    });
}

void SOLocalizer::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(_token);
    _token = 0;
}

void SOLocalizer::UpdateLocalization() {
    LocalizeLeagues();
    LocalizeAchievements();
    LocalizeStandardReplicas();
    LocalizeCharacters();
    LocalizeSprites();
}

void SOLocalizer::LocalizeLeagues() {
    for (const auto& league : _leagues)
        if (league) Put(league->name, Path({LEAGUE_STRING_GROUP, AssetWord(league->assetName)}));
}

void SOLocalizer::LocalizeAchievements() {
    for (AAchievementKit* kit : _achievements) {
        if (!kit) continue;
        // The word is taken before setName below changes the name it is derived from.
        const std::string word = KitWord(*kit);
        auto path = [&](std::string_view part) {
            return Path({ACHIEVEMENT_STRING_GROUP, word, part});
        };
        // The name is reached through a getter and a setter, so a copy is edited and put back.
        // With no phrase for it, the same name is put back unchanged.
        std::string name = kit->name();
        Put(name, path(ACHIEVEMENT_STRING_NAME));
        kit->setName(std::move(name));
        if (auto* assets = dynamic_cast<AchievementKitAssets*>(kit)) {
            Put(assets->_description, path(ACHIEVEMENT_STRING_DESCRIPTION));
        } else if (auto* number = dynamic_cast<AchievementKitNumber*>(kit)) {
            Put(number->_description._textBeforeTarget, path(ACHIEVEMENT_STRING_TEXT_BEFORE));
            Put(number->_description._textAfterTarget, path(ACHIEVEMENT_STRING_TEXT_AFTER));
        }
    }
}

void SOLocalizer::LocalizeCharacters() {
    // The stored selection is recognised before the names change under it.
    const std::shared_ptr<PersonSO> chosen =
        FindStoredPlayer(_characters, Prefs::GetString(KEY_PLAYER));
    for (const auto& p : _characters) {
        if (!p) continue;
        const std::string word = AssetWord(p->assetName);
        auto path = [&](std::string_view part) {
            return Path({CHARACTER_STRING_GROUP, word, part});
        };
        Put(p->name, path("Name"));
        PutReplicas(p->allReplicas, path("MyGoodReplicas"), path("MyBadReplicas"));
        PutReplicas(p->allReplicasForPerson, path("HisGoodReplicas"), path("HisBadReplicas"));
    }
    // The stored value is a shown name, so it is rewritten in the new language; otherwise it would
    // no longer equal the character's current name.
    if (chosen) Prefs::SetString(KEY_PLAYER, chosen->name);
    if (_characters.empty()) return;
    // A live player's character is written last and so wins over the selection recognised above.
    if (auto player = StateGame::player(); player && player->personData)
        Prefs::SetString(KEY_PLAYER, player->personData->name);
}

void SOLocalizer::LocalizeStandardReplicas() {
    if (!_gameDataSo) return;
    PutReplicas(_gameDataSo->replicas,
                Path({CHARACTER_STRING_GROUP, STANDARD_STRING_GOOD_REPLICAS}),
                Path({CHARACTER_STRING_GROUP, STANDARD_STRING_BAD_REPLICAS}));
}

void SOLocalizer::LocalizeSprites() {
    if (!_encouragingData) return;
    // Pictures are keyed by their position, from "Sprites/0" upwards, so reordering the list
    // changes which phrase each one takes.
    for (size_t i = 0; i < _encouragingData->_encouragingImages.size(); ++i) {
        std::string sprite =
            Localization::TranslatePicture(Path({SPRITES_STRING_GROUP, std::to_string(i)}));
        // A table without the picture keeps the one shown so far rather than none.
        if (!sprite.empty()) _encouragingData->_encouragingImages[i] = std::move(sprite);
    }
}

}  // namespace bw
