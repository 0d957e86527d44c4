// Good and Bad chat items tell apart in grey: each carries a badge of its own shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "round/AContent.h"
#include "round/SentimentMark.h"
#include "scenes/Scenes.h"
#include "scenes/Screen.h"
#include "support/Harness.h"

namespace bw {
namespace {

using test::At;
using test::Pixel;

int Grey(Pixel p) {
    return static_cast<int>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
}

class SentimentMarkTest : public test::ScreenTest {
  protected:
    // An item from the round's own template with the given content, fully opaque at `at`.
    AContent* Post(const char* kind, ESent sent, EDirection side, Vec2 at) {
        GameObject* item = Templates::Get(kind)(h.scene(), nullptr);
        auto* content = item->GetComponent<AContent>();
        content->Generate(kind[0] == 'M' ? EContent::Message : EContent::Sticker,
                          EStyleContent::Normal, side, sent, /*fixSize=*/true);
        item->transform()->SetPosition({at.x, at.y, 0.0f});
        content->Color(1.0f);
        return content;
    }
    static SentimentMark* MarkOf(AContent* item) {
        return item->gameObject()->GetComponentInChildren<SentimentMark>(true);
    }
    // The square of screen pixels well inside the badge's disc.
    struct Box {
        int left, top, size;
    };
    static Box Inside(SentimentMark* mark) {
        Camera* cam = Camera::main();
        const Vec3 c = mark->transform()->position();
        const Vec2 centre = cam->WorldToScreenPoint({c.x, c.y});
        const Vec2 corner = cam->WorldToScreenPoint({c.x + mark->_size * 0.3f, c.y});
        const int half = static_cast<int>(std::abs(corner.x - centre.x));
        return {static_cast<int>(centre.x) - half, static_cast<int>(centre.y) - half, 2 * half};
    }
    // How many pixels of the two boxes differ in grey by more than a clear step.
    static int GreyDifferences(SDL_Surface* s, Box a, Box b) {
        int n = 0;
        for (int y = 0; y < a.size; ++y)
            for (int x = 0; x < a.size; ++x)
                if (std::abs(Grey(At(s, a.left + x, a.top + y)) -
                             Grey(At(s, b.left + x, b.top + y))) > 40)
                    ++n;
        return n;
    }

    test::Harness h;
};

TEST_F(SentimentMarkTest, GoodAndBadItemsDifferInGreyWhereTheirBadgeIs) {
    h.Load(kSceneRound);
    h.Seconds(1.0);  // the transition screen has gone
    // Only the items placed here: the feed, the guest and the badges stay out of the picture.
    for (const char* name : {"Feed", "BossShower", "PauseOverlay", "SpeedUp"})
        if (GameObject* o = h.engine().Find(name)) o->SetActive(false);

    struct Pair {
        const char* kind;
        EDirection side;
        float y;
    };
    // Messages on the opponent's side, stickers mirrored onto the player's.
    for (const Pair& p :
         {Pair{"Message", EDirection::Right, 3.0f}, Pair{"Sticker", EDirection::Left, -3.5f}}) {
        SCOPED_TRACE(p.kind);
        const float x = p.kind[0] == 'M' ? 0.0f : -1.5f;
        AContent* good = Post(p.kind, ESent::Good, p.side, {x, p.y + 1.6f});
        AContent* bad = Post(p.kind, ESent::Bad, p.side, {x + 0.0f, p.y - 1.6f});
        SentimentMark* goodMark = MarkOf(good);
        SentimentMark* badMark = MarkOf(bad);
        ASSERT_TRUE(goodMark && badMark);
        EXPECT_EQ(goodMark->sent(), ESent::Good);
        EXPECT_EQ(badMark->sent(), ESent::Bad);
        // Top right as seen on either side, where a line's ragged end leaves room.
        EXPECT_GT(goodMark->transform()->position().x, x);
        EXPECT_GT(goodMark->transform()->position().y, good->transform()->position().y);

        Surface shot = Shot(std::string("marks_") + p.kind + ".png");
        ASSERT_TRUE(shot);
        const Box g = Inside(goodMark), b = Inside(badMark);
        ASSERT_GT(g.size, 10);
        const int area = g.size * g.size;
        EXPECT_GT(GreyDifferences(shot.get(), g, b), area / 6);

        // Without the badges the same places are told apart only by the tint, if at all.
        if (p.kind[0] == 'M') {
            goodMark->gameObject()->SetActive(false);
            badMark->gameObject()->SetActive(false);
            Surface bare = Shot("marks_Message_bare.png");
            ASSERT_TRUE(bare);
            EXPECT_LT(GreyDifferences(bare.get(), g, b), area / 20);
        }
        good->gameObject()->SetActive(false);
        bad->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace bw
