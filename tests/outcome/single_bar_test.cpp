// The single-bar variant of the result show: one character of the selected pair on its own
// bars, counted along by its label, its dislike bar never outgrowing its like bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/PersonSO.h"
#include "characters/SelectedPersons.h"
#include "outcome/Stretching.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "selection/PersonUI.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Each case puts two scored characters into the shared SelectedPersons, builds a like bar with a
// dislike bar inside it and runs Stretching for about four seconds of frames. Target heights are
// read after the first frame, the moving bar on each later one, and the event, label and parents
// at the end. The larger like count of the pair fills kHeightMax, whichever character is shown.
constexpr float kHeightMax = 200.0f;

// likeHeight and disLikeHeight are peaks in sizeDelta units; net is what stays of the like bar
// once the dislikes are taken off, so 200 and 80 leave 120.
struct SingleBarCase {
    const char* name;
    Score left, right;
    bool showLeft;
    float likeHeight, disLikeHeight, net;
    const char* label;
};

class SingleBar : public ::testing::TestWithParam<SingleBarCase> {
  protected:
    void TearDown() override {
        // The selection is a singleton that outlives the fixture, so a pair left here would leak
        // into the next test.
        SelectedPersons::getInstance().left.reset();
        SelectedPersons::getInstance().right.reset();
    }
    test::Harness h;
};

TEST_P(SingleBar, CountsTheShownCharacterAlong) {
    const SingleBarCase& c = GetParam();
    auto left = std::make_shared<PersonSO>();
    left->score = c.left;
    auto right = std::make_shared<PersonSO>();
    right->score = c.right;
    SelectedPersons::getInstance().left = left;
    SelectedPersons::getInstance().right = right;

    using namespace shell_ui;
    Canvas* canvas = BuildScreen(h.scene(), "Canvas");
    RectTransform* holder = Place(canvas->transform(), "Holder", {0.5f, 0.5f}, {}, {400, 400});
    RectTransform* bars = Place(holder->transform(), "Bars", {0.5f, 0.0f}, {}, {300, 0});
    RectTransform* like = Place(bars->transform(), "Like", {0.5f, 0.0f}, {}, {300, 0});
    like->SetPivot({0.5f, 0.0f});
    // Anchor and pivot both sit at the top edge, so this bar grows downwards into the like bar.
    RectTransform* dislike = Place(like->transform(), "Dislike", {0.5f, 1.0f}, {}, {300, 0});
    dislike->SetPivot({0.5f, 1.0f});
    Text* label =
        AddLabel(holder->transform(), "Label", {0.5f, 1.0f}, {}, {300, 80}, "", 40, kLight);
    auto* stretching = bars->gameObject()->AddComponent<Stretching>(
        Stretching::Parts{nullptr, label, like, dislike}, c.showLeft, kHeightMax);
    int finished = 0;
    stretching->OnFinished.Subscribe([&] { ++finished; });

    h.Frames(1);
    EXPECT_FLOAT_EQ(stretching->likeHeight(), c.likeHeight);
    EXPECT_FLOAT_EQ(stretching->disLikeHeight(), c.disLikeHeight);
    float tallestDislike = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        h.Frames(1);
        tallestDislike = std::max(tallestDislike, dislike->sizeDelta().y);
        // The dislike bar stays within the like bar it eats into.
        EXPECT_LE(dislike->sizeDelta().y, c.likeHeight + 1e-3f) << "frame " << frame;
    }
    // The bound in the loop would also hold for a bar that never moved; this shows it did reach
    // its peak.
    EXPECT_NEAR(tallestDislike, c.disLikeHeight, 1e-3f);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(like->sizeDelta().y, c.net, 1e-3f);
    EXPECT_NEAR(dislike->sizeDelta().y, 0.0f, 1e-3f);
    EXPECT_EQ(label->text(), c.label);
    // Both bars end up under the component.
    EXPECT_EQ(dislike->transform()->parent(), bars->transform());
    EXPECT_EQ(like->transform()->parent(), bars->transform());
}

// First case: 20 likes give 100, and 30 dislikes would give 150 but are cut to 100, leaving
// nothing. Third: 10 likes fill 200 at 20 each, and 4 dislikes take 80. Last: neither side has
// likes to set a scale, and the heights must still come out as 0.
INSTANTIATE_TEST_SUITE_P(Pairs, SingleBar,
                         ::testing::Values(
                             // 40 likes is the full height: 5 a like.
                             SingleBarCase{"more_dislikes_than_likes", Score(20, 30), Score(40, 0),
                                           true, 100.0f, 100.0f, 0.0f, "LIKES: 0"},
                             SingleBarCase{"the_taller_side", Score(20, 30), Score(40, 0), false,
                                           200.0f, 0.0f, 200.0f, "LIKES: 40"},
                             SingleBarCase{"net_of_both", Score(10, 4), Score(5, 5), true, 200.0f,
                                           80.0f, 120.0f, "LIKES: 6"},
                             SingleBarCase{"no_likes_at_all", Score(0, 0), Score(0, 3), false, 0.0f,
                                           0.0f, 0.0f, "LIKES: 0"}),
                         [](const ::testing::TestParamInfo<SingleBarCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace bw
