// Grouping by texture never changes the picture: what overlaps keeps its order, what does not is
// gathered, so that the quiz screen takes a handful of draw calls.
#include "engine/render/Camera.h"
#include "engine/uirender/UiRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {
using engine::Rect;
using engine::UiBatcher;
using uirendertest::QuizLikeScreen;
using uirendertest::Stage;

std::vector<int> Order(UiBatcher& b) {
    return b.Sort();
}

TEST(UiBatcher, KeepsOverlappingGraphicsInOrderAndGroupsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, Rect>> graphics;
        std::vector<int> order;
    };
    const Rect a{0, 0, 100, 100}, b{200, 0, 100, 100}, inA{10, 10, 50, 50}, inB{210, 10, 50, 50};
    const Case cases[] = {
        // Two buttons with letters: both buttons, then both letters.
        {"buttons and letters", {{1, a}, {2, inA}, {1, b}, {2, inB}}, {0, 2, 1, 3}},
        // A letter under a second button of the first texture must stay under it.
        {"overlap across keys", {{1, a}, {2, inA}, {1, inA}}, {0, 1, 2}},
        // The same texture stacked needs no break.
        {"same key stacked", {{1, a}, {1, inA}, {2, b}}, {0, 1, 2}},
        // Touching edges do not overlap.
        {"touching", {{1, {0, 0, 100, 100}}, {2, {100, 0, 100, 100}}, {1, {200, 0, 100, 100}}}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiBatcher batcher;
        for (const auto& [key, bounds] : c.graphics)
            batcher.Add(key, bounds);
        EXPECT_EQ(Order(batcher), c.order);
    }
}

TEST(UiBatcher, NeverDrawsAnOverlappingPairOutOfOrder) {
    // A pseudo-random pile of rects with three keys: every overlapping pair of different keys
    // keeps its order, and the batches (runs of one key) are far fewer than the graphics.
    UiBatcher batcher;
    std::vector<std::pair<uint32_t, Rect>> all;
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 120; ++i) {
        const Rect r{static_cast<float>(next() % 1000), static_cast<float>(next() % 1800),
                     40.0f + static_cast<float>(next() % 80), 40.0f + static_cast<float>(next() % 80)};
        const uint32_t key = 1 + next() % 3;
        all.push_back({key, r});
        batcher.Add(key, r);
    }
    const std::vector<int> order = batcher.Sort();
    std::vector<int> position(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        position[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i].first != all[j].first && UiBatcher::Overlap(all[i].second, all[j].second)) {
                ASSERT_LT(position[i], position[j]) << i << " and " << j;
            }
    int runs = 1;
    for (std::size_t i = 1; i < order.size(); ++i)
        runs += all[static_cast<std::size_t>(order[i])].first !=
                all[static_cast<std::size_t>(order[i - 1])].first;
    EXPECT_LT(runs, 60);
}

TEST(UiBatcher, ManyGraphicsGetTheDepthsThatComparingEveryPairGives) {
    // Piles past the size compared pairwise: the depths are those of the definition (one more
    // than the deepest earlier overlapping graphic of another key), odd rects included.
    struct Pile {
        const char* name;
        int count;
        bool odd; // with sizes of zero, negative sizes, NaN and infinite rects among them
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Pile& pile : {Pile{"small buttons", 400, false}, Pile{"with odd rects", 300, true},
                             Pile{"just past pairwise", 33, true}}) {
        SCOPED_TRACE(pile.name);
        uint32_t seed = 777;
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        std::vector<std::pair<uint32_t, Rect>> all;
        UiBatcher batcher;
        for (int i = 0; i < pile.count; ++i) {
            Rect r{static_cast<float>(next() % 1000), static_cast<float>(next() % 1800),
                   10.0f + static_cast<float>(next() % 150), 10.0f + static_cast<float>(next() % 150)};
            if (pile.odd) {
                switch (next() % 12) {
                case 0: r.width = 0.0f; break;
                case 1: r.height = -r.height; break;
                case 2: r.x = nan; break;
                case 3: r = {-100.0f, 0.0f, inf, 500.0f}; break; // reaches without end
                case 4: r = {0.0f, 0.0f, 4480.0f, 4480.0f}; break; // a background larger than the screen
                default: break;
                }
            }
            const uint32_t key = 1 + next() % 3;
            all.push_back({key, r});
            batcher.Add(key, r);
        }
        batcher.Sort();
        for (std::size_t i = 0; i < all.size(); ++i) {
            int depth = 0;
            for (std::size_t j = 0; j < i; ++j)
                if (UiBatcher::Overlap(all[j].second, all[i].second))
                    depth = std::max(depth, batcher.GetDepth(static_cast<int>(j)) + (all[j].first == all[i].first ? 0 : 1));
            ASSERT_EQ(batcher.GetDepth(static_cast<int>(i)), depth) << "graphic " << i;
        }
    }
}

TEST(UiRenderer, AGraphicOverAnotherTextureBreaksTheBatchOnlyWhereItMust) {
    Stage s;
    engine::Sprite* button = s.UiSprite("Button");
    ASSERT_NE(button, nullptr);
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    // Apart: two buttons with letters draw as buttons, then letters.
    s.MakeText("L1", s.MakeImage("B1", canvas, {0, 0, 130, 130}, button), {0, 0, 130, 130}, "A");
    s.MakeText("L2", s.MakeImage("B2", canvas, {200, 0, 130, 130}, button), {0, 0, 130, 130}, "B");
    EXPECT_EQ(s.Frame().size(), 2u);
    // A third button laid over the first letter must cover it: a third batch after the letters.
    s.MakeImage("Cover", canvas, {20, 20, 130, 130}, button);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].quadCount, 18);
    EXPECT_EQ(draws[1].quadCount, 2);
    EXPECT_EQ(draws[2].quadCount, 9);
    EXPECT_EQ(draws[0].texture, draws[2].texture);
}

TEST(UiRenderer, TheQuizScreenDrawsInAHandfulOfCalls) {
    Stage s({1170, 2532});
    QuizLikeScreen screen(s);
    const auto draws = s.Frame();
    const auto& stats = s.ui.GetLastFrameStats();
    // Background, title, 2 panels, 20 boxes + 20 letters, 28 buttons + 28 letters, hint, AR icon.
    EXPECT_EQ(stats.graphics, 1 + 1 + 2 + 40 + 56 + 1 + 1);
    EXPECT_LE(stats.drawCalls, 30);
    EXPECT_LE(stats.drawCalls, 4); // background tile, the atlas, the font (and maybe the atlas again)
    EXPECT_EQ(static_cast<int>(draws.size()), stats.drawCalls);
    std::printf("quiz-like screen: %d graphics, %d draw calls, %d quads\n", stats.graphics, stats.drawCalls,
                stats.quads);
}

} // namespace

namespace {

// A canvas behind the cameras is the backdrop: drawn before them, into the cleared screen; the
// others over them; the frame's stats count both.
TEST(UiRenderer, CanvasesBehindTheCamerasAreDrawnBeforeThem) {
    Stage s;
    engine::Canvas* back = s.MakeCanvas("Back", -100);
    back->SetBehindCameras(true);
    s.MakeImage("Tile", back, {0, 0, 1080, 1920});
    engine::Canvas* front = s.MakeCanvas("Front", 0);
    s.MakeImage("Button", front, {100, 100, 200, 80});
    s.scene->CreateEntity("Camera")->AddComponent<engine::Camera>()->SetClearFlags(engine::Camera::ClearFlags::Depth);
    s.driver.Step();
    const auto passes = s.device->GetPasses();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].label, "underlays");
    EXPECT_EQ(passes[2].label, "overlays");
    EXPECT_EQ(s.device->GetDrawsOfPass(0).size(), 1u);
    EXPECT_EQ(s.device->GetDrawsOfPass(2).size(), 1u);
    EXPECT_EQ(s.ui.GetLastFrameStats().canvases, 2);
    EXPECT_EQ(s.ui.GetLastFrameStats().graphics, 2);
    back->SetEnabled(false); // no backdrop: no pass for it
    s.driver.Step();
    EXPECT_EQ(s.device->GetPasses().size(), 2u);
}

} // namespace
