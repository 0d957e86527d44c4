/*
 * Links each lesson to its completion flag in the preference store. Check() builds the lesson
 * object only while the stored flag is not 1 and hands the rule to the lesson's step sequencer;
 * when the steps run out, the sequencer reports back through SetIsCompleted(), which stores the
 * flag and wakes the listeners. The same rules can be gathered from the lessons asset and the
 * tutorial opponents, so that they can be listed or completed in one go.
 */
#include "tutorial/TutorialRule.h"

#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "shell/ShellText.h"
#include "tutorial/TutorialSteps.h"

namespace bw {

bool TutorialRule::IsCompleted() {
    // A key not yet stored reads as 0, so a new profile has the lesson still ahead of it. Only the
    // value 1 counts as completed.
    _isCompleted = Prefs::GetInt(name, 0) == 1;
    return _isCompleted;
}

void TutorialRule::SetIsCompleted(bool completed) {
    _isCompleted = completed;
    // Stored before the listeners run, so one that calls IsCompleted() already gets true. Storing
    // false returns early and leaves the listeners subscribed.
    Prefs::SetInt(name, completed ? 1 : 0);
    if (!completed) return;
    if (OnComplete.HasListeners()) OnComplete.Invoke();
    OnComplete.Clear();
}

GameObject* TutorialRule::Check() {
    if (IsCompleted() || lessonTemplate.empty()) return nullptr;
    Log::Info("AssignTutorial " + name);
    GameObject* lesson = Instantiate(lessonTemplate);
    if (!lesson) return nullptr;
    lesson->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    lesson->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    _lesson = Ref<GameObject>(lesson);
    // shared_from_this() needs the rule to be owned by a shared_ptr already. The sequencer's copy
    // then keeps the rule alive as long as the lesson may still complete it.
    if (auto* steps = lesson->GetComponent<TutorialSteps>()) steps->Rule = shared_from_this();
    return lesson;
}

void TutorialRule::SetLesson(GameObject* lesson) {
    _lesson = Ref<GameObject>(lesson);
}

void TutorialRule::DestroyLesson() {
    if (GameObject* lesson = _lesson.Get()) Destroy(lesson);
    _lesson = {};
}

std::string TutorialRule::Hint(size_t index) const {
    // With two hints, index 1 gives the second phrase and index 2 an empty text.
    return index < hints.size() ? ShellText::Get(hints[index]) : std::string();
}

void TutorialRule::Read(TutorialRule& a, const AssetReader& reader) {
    a.name = reader.String("name");
    a.lessonTemplate = reader.String("lesson", "");
    a.hints = reader.Has("hints") ? reader.Strings("hints") : std::vector<std::string>{};
}

std::shared_ptr<TutorialRule> TutorialRule::Load(std::string_view assetName) {
    if (assetName.empty()) return nullptr;
    return Resources::Load<TutorialRule>(assetName);
}

void TutorialLessons::Read(TutorialLessons& a, const AssetReader& reader) {
    a.startRuleNames = reader.Strings("startRules");
    for (const std::string& n : a.startRuleNames) {
        reader.RequireAsset("startRules", n);
        a.startRules.push_back(TutorialRule::Load(n));
    }
    if (reader.Has("selectRule")) {
        reader.RequireAsset("selectRule", reader.String("selectRule"));
        a.selectRule = TutorialRule::Load(reader.String("selectRule"));
    }
    a.won = reader.String("won");
    a.lost = reader.String("lost");
    a.next = reader.String("next");
    a.retry = reader.String("retry");
}

std::vector<std::shared_ptr<TutorialRule>> TutorialLessons::AllRules() {
    const auto lessons = Resources::Load<TutorialLessons>("tutorial/Lessons");
    std::vector<std::shared_ptr<TutorialRule>> all = lessons->startRules;
    if (lessons->selectRule) all.push_back(lessons->selectRule);
    const auto& data = StateGame::data();
    if (data && data->_turorial)
        for (const auto& person : data->_turorial->persons)
            if (auto* t = dynamic_cast<PersonSOTutorial*>(person.get())) {
                // Loaded on first need and kept on the person, so later calls return the same rule
                // object, with its listeners and live lesson.
                if (!t->_tutorialRule) t->_tutorialRule = TutorialRule::Load(t->tutorialRuleName);
                if (t->_tutorialRule) all.push_back(t->_tutorialRule);
            }
    return all;
}

void TutorialLessons::CompleteAll() {
    // Goes through SetIsCompleted(), so listeners waiting on a rule are told here too.
    for (const auto& rule : AllRules())
        rule->SetIsCompleted(true);
}

}  // namespace bw
