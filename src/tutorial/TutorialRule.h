// One lesson of the tutorial: remembers in the preference store (under its own name) whether
// the player has been through it, and builds the lesson's object from its template when asked
// to check itself while not yet completed. Loaded as "tutorial/<name>".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class AssetReader;
class GameObject;

class TutorialRule : public std::enable_shared_from_this<TutorialRule> {
  public:
    std::string name;                // the preference key
    std::string lessonTemplate;      // the lesson's object template; empty: no lesson
    std::vector<std::string> hints;  // the phrase keys of the lesson's hints, in step order

    bool _isCompleted = false;  // the last value read from or written to the store
    Event<> OnComplete;         // once, when the rule becomes completed

    // Reads the store and refreshes _isCompleted.
    bool IsCompleted();
    // Stores 1 or 0; becoming completed raises OnComplete once and clears it.
    void SetIsCompleted(bool completed);

    // Starts the lesson unless it is completed or has no template; returns the live lesson.
    GameObject* Check();
    GameObject* lesson() const { return _lesson.Get(); }
    void SetLesson(GameObject* lesson);
    // Removes the live lesson object, if there is one.
    void DestroyLesson();

    // The hint of step `index` in the current language (the data names its phrase key), or an
    // empty text past the authored ones.
    std::string Hint(size_t index) const;

    static void Read(TutorialRule& asset, const AssetReader& reader);
    // "tutorial/<name>"; none for an empty name.
    static std::shared_ptr<TutorialRule> Load(std::string_view assetName);

  private:
    Ref<GameObject> _lesson;
};

// The rules the game knows, for the start scene, --skip-tutorial and the report: the start
// scene's list (assets/data/tutorial/Lessons.json), the selection screen's lesson and then each
// tutorial opponent's rule.
struct TutorialLessons {
    std::vector<std::shared_ptr<TutorialRule>> startRules;
    std::vector<std::string> startRuleNames;
    std::shared_ptr<TutorialRule> selectRule;  // the selection screen's first-visit lesson
    // The panel between duels: the keys of its phrases.
    std::string won, lost, next, retry;
    static void Read(TutorialLessons& asset, const AssetReader& reader);

    static std::vector<std::shared_ptr<TutorialRule>> AllRules();
    static void CompleteAll();
};

}  // namespace bw
