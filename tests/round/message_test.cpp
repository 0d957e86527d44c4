/*
 * Checks generated messages and stickers in a small hand-built scene: bubble sizes, mirroring, the
 * collider strip, and which pools the lines and pictures are drawn from. SetUp registers the
 * templates, fills the shared data asset and creates the camera, core and opponents objects. Each
 * test then instantiates items, calls Generate and reads the outcome from the item and its
 * components. Some tests change the chances in data after SetUp, so they count on generation
 * reading that same asset at the time of the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "characters/LeagueSO.h"
#include "characters/OpponentController.h"
#include "characters/StateGame.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "round/CoreSystem.h"
#include "round/Message.h"
#include "round/Sticker.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace bw {
namespace {

// One line per sentiment and no random smiles, so sizes are exact.
class MessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRoundTemplates();
        // The size test reads these two widths back: 4 for a short normal message, 5 for a start
        // message.
        data->messageSetup.minWidth = 4;
        data->messageSetup.maxWidth = 5;
        data->messageSetup.chanceSmile = -1;
        data->replicas.SetReplicasForPerson("hi there", "go away");
        data->stickerSetup.stickersAsset = std::make_shared<StickersDataSO>();
        AwakeBatch batch;
        h.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        h.scene().CreateObject("core")->AddComponent<CoreSystem>(data);
        h.scene().CreateObject("opponents")->AddComponent<OpponentController>();
        batch.End();
    }
    // The template must be registered before this runs, which SetUp sees to. The item comes back
    // not yet generated, so size, style and text mean something only after Generate.
    Message* NewMessage() { return Instantiate("Message")->GetComponent<Message>(); }

    test::Harness h{2};
    std::shared_ptr<GameDataSO> data = std::make_shared<GameDataSO>();
};

TEST_F(MessageTest, StartMessagesAreFiveByAtLeastOneAndAHalf) {
    Message* start = NewMessage();
    // The last argument makes it a start message. That gives the full maxWidth of 5 and a height
    // of at least 1.5, although "hi there" would need less of both.
    start->Generate(EContent::Message, EStyleContent::NotAssigned, EDirection::Left, ESent::Good,
                    true);
    EXPECT_FLOAT_EQ(start->size().x, 5.0f);
    EXPECT_FLOAT_EQ(start->size().y, 1.5f);

    Message* normal = NewMessage();
    normal->Generate(EContent::Message, EStyleContent::Normal, EDirection::Left, ESent::Good,
                     false);
    EXPECT_FLOAT_EQ(normal->size().x, 4.0f);
    const Text* label = normal->gameObject()->GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(normal->size().y, label->preferredHeight() + 0.5f)
        << "as high as its text plus 0.5";
    // Shows that the 1.5 floor belongs to start messages alone: this height is the text's plus
    // 0.5, so the one line must stay under 1.0.
    EXPECT_LT(normal->size().y, 1.5f);
}

TEST_F(MessageTest, LeftBubblesAreMirroredButTheirTextIsNot) {
    Message* left = NewMessage();
    left->Generate(EContent::Message, EStyleContent::Normal, EDirection::Left, ESent::Bad, false);
    Message* right = NewMessage();
    right->Generate(EContent::Message, EStyleContent::Normal, EDirection::Right, ESent::Good,
                    false);
    // The sign of the determinant tells whether a transform mirrors, whatever its position or
    // size. A scale of (-1, 1, 1) gives -1; a label flipped once more under such a parent gives
    // (-1) * (-1) = 1. The world matrix is needed here, because the label's own matrix would leave
    // out its parent's flip.
    auto det = [](const Transform* t) { return t->LocalToWorld().Determinant(); };
    const Transform* leftLabel =
        left->gameObject()->GetComponentInChildren<Text>(true)->transform();
    EXPECT_LT(det(left->transform()), 0.0f) << "the bubble is mirrored";
    EXPECT_GT(det(leftLabel), 0.0f) << "the text turns back and reads normally";
    EXPECT_GT(det(right->transform()), 0.0f);
    EXPECT_EQ(left->gameObject()->GetComponentInChildren<SpriteRenderer>(true)->sprite(),
              "bubble_bad");
}

TEST_F(MessageTest, PlatformStripSitsUnderTheItem) {
    Message* m = NewMessage();
    // A start message is used because its size, 5 by 1.5, does not depend on the text, so the
    // strip's numbers below are fixed.
    m->Generate(EContent::Message, EStyleContent::Normal, EDirection::Right, ESent::Good, true);
    auto* collider = m->gameObject()->GetComponent<BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size().x, 5.0f);
    EXPECT_FLOAT_EQ(collider->size().y, 0.5f);
    // Half the height reaches the bottom edge of an item centred on its origin, and 0.2 goes
    // further down: -(0.75 + 0.2) = -0.95. With a height of 0.5 the strip spans -0.7 to -1.2, so
    // it overlaps the item's lowest 0.05.
    EXPECT_FLOAT_EQ(collider->offset().y, -(1.5f * 0.5f + 0.2f));
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Splits the pool's whole text into its non-empty lines without drawing any of them. An absent
// pool gives an empty list.
std::vector<std::string> Lines(const std::optional<Replicas>& pool) {
    std::vector<std::string> out;
    if (!pool) return out;
    std::string text = pool->text();
    size_t start = 0;
    // Runs one step past the last character so that a final line without a newline is kept: for
    // "a\nb" it stores "a" at i = 1 and "b" at i = 3.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            if (i > start) out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Turns a generated text back into its authored form, so "go <sprite=12> on" becomes "go 8 on" and
// can be looked up in the pool. This works because chanceSmile is -1 in SetUp: a smile added at a
// space would come back as an extra 8 and match no line.
std::string WithPlaceholders(const std::string& text) {
    return std::regex_replace(text, std::regex("<sprite=\\d+>"), "8");
}

TEST_F(MessageTest, ForPersonLinesAreAboutTheOtherSide) {
    data->contentSetup.chanceForOpponent = 99;  // every message takes a line about the other side
    auto* opponents = FindObjectOfType<OpponentController>();
    for (EDirection side : {EDirection::Left, EDirection::Right}) {
        const auto about = Lines(opponents->GetOpponent(side)->allReplicasForPerson._good);
        ASSERT_FALSE(about.empty());
        // Lines are drawn at random, so several draws make a match by luck less likely.
        for (int i = 0; i < 5; ++i) {
            Message* m = NewMessage();
            m->Generate(EContent::Message, EStyleContent::NotAssigned, side, ESent::Good, false);
            EXPECT_EQ(m->style(), EStyleContent::ForPerson);
            EXPECT_NE(std::find(about.begin(), about.end(), WithPlaceholders(m->text())),
                      about.end())
                << m->text();
        }
    }
}

TEST_F(MessageTest, UniqueStickersComeFromThePostersLeague) {
    data->contentSetup.chanceUnique = 99;  // every sticker is Unique
    auto* opponents = FindObjectOfType<OpponentController>();
    ASSERT_NE(opponents->GetPerson(EDirection::Right), nullptr);
    // Generates a new sticker for the side and returns its sprite name. The style goes in as
    // NotAssigned so that Generate has to choose it, and the sentiment is Bad, which is why the
    // results are looked up in the _badStickers lists.
    auto pictureOf = [&](EDirection side) {
        Sticker* s = Instantiate("Sticker")->GetComponent<Sticker>();
        s->Generate(EContent::Sticker, EStyleContent::NotAssigned, side, ESent::Bad, false);
        EXPECT_EQ(s->style(), EStyleContent::Unique);
        return s->gameObject()->GetComponentInChildren<SpriteRenderer>(true)->sprite();
    };
    const auto player = StateGame::player();
    const auto opponent = StateGame::opponent();
    ASSERT_TRUE(player && opponent);
    // If both leagues shared one set, pictures taken from the wrong side's league would pass
    // unnoticed.
    ASSERT_NE(player->league->stickers, opponent->league->stickers)
        << "the cast gives them different sets";
    for (int i = 0; i < 5; ++i) {
        const auto& leftSet = player->league->stickers->_badStickers;
        const auto& rightSet = opponent->league->stickers->_badStickers;
        const std::string left = pictureOf(EDirection::Left);
        const std::string right = pictureOf(EDirection::Right);
        EXPECT_NE(std::find(leftSet.begin(), leftSet.end(), left), leftSet.end()) << left;
        EXPECT_NE(std::find(rightSet.begin(), rightSet.end(), right), rightSet.end()) << right;
    }
}

}  // namespace
}  // namespace bw
