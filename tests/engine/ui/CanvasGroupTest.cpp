// Nested canvas groups, and what the renderer is handed.
#include "UiFixture.h"

namespace {

using uitest::UiTest;

// Checks how canvas groups on nested entities combine for an image below them, and what the canvas
// hands out for drawing. The fixture puts the image in an inner box, that box in an outer one, and
// a group on both boxes. Queries start at the image's entity and take in the groups above it:
// alphas multiply, flags are joined with and, and a group set to ignore its parents shuts out
// those further up. Draw items carry the resulting colour.
struct Groups : UiTest {
    // The order of these members matters: they are initialised from top to bottom, and each box
    // needs its parent to exist.
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* outer = MakeBox("Outer", canvas, {0, 0, 500, 500});
    engine::RectTransform* inner = MakeBox("Inner", outer, {0, 0, 500, 500});
    engine::Image* image = MakeImage("Image", inner, {0, 0, 100, 100});
    engine::CanvasGroup* outerGroup = outer->GetEntity().AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup* innerGroup = inner->GetEntity().AddComponent<engine::CanvasGroup>();
};

TEST_F(Groups, AlphasMultiply) {
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.4f);
    image->SetColor({1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(image->GetEntity()), 0.2f);
    // The groups give 0.5 * 0.4 = 0.2, and the image's own alpha of 0.5 brings the final colour to
    // 0.1.
    EXPECT_FLOAT_EQ(image->GetFinalColor().a, 0.1f);
}

TEST_F(Groups, FlagsCombineWithAnd) {
    struct Case {
        bool outer, inner, expected;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                         Case{false, false, false}}) {
        outerGroup->SetInteractable(c.outer);
        innerGroup->SetInteractable(c.inner);
        // Both kinds of flag get the same values, so one expected result serves for both.
        outerGroup->SetBlocksRaycasts(c.outer);
        innerGroup->SetBlocksRaycasts(c.inner);
        EXPECT_EQ(engine::CanvasGroup::AllowsInteraction(image->GetEntity()), c.expected);
        EXPECT_EQ(engine::CanvasGroup::BlocksRaycasts(image->GetEntity()), c.expected);
    }
}

TEST_F(Groups, IgnoringParentGroupsCutsTheChain) {
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    innerGroup->SetAlpha(0.8f);
    innerGroup->SetIgnoreParentGroups(true);
    // 0.8 is the inner group's own alpha; with the outer one counted it would be 0.4.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(image->GetEntity()), 0.8f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(image->GetEntity()));
}

TEST_F(Groups, DisabledGroupCountsForNothing) {
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    // What remains is the inner group with its default values, which changes neither alpha nor
    // interaction.
    outerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(image->GetEntity()), 1.0f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(image->GetEntity()));
}

TEST_F(Groups, AlphaIsKeptBetweenZeroAndOne) {
    outerGroup->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outerGroup->GetAlpha(), 1.0f);
    outerGroup->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(outerGroup->GetAlpha(), 0.0f);
}

TEST_F(Groups, DrawItemsCarryRectsAndFinalColoursInDrawingOrder) {
    outerGroup->SetAlpha(0.5f);
    engine::Image* front = MakeImage("Front", canvas, {50, 50, 10, 10});
    front->SetColor({1, 0, 0, 1});
    auto* text = MakeBox("Label", inner, {0, 0, 100, 20})->GetEntity().AddComponent<engine::Text>();
    // An inactive entity yields no item, which is why three are expected and not four.
    MakeImage("Hidden", canvas, {0, 0, 1, 1})->GetEntity().SetActive(false);
    std::vector<engine::UiDrawItem> items;
    canvas->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, image);
    EXPECT_EQ(items[0].screenRect, (engine::Rect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // The label lies inside the outer box, so it is drawn before the front image, although that
    // was made earlier.
    EXPECT_EQ(items[1].graphic, text);
    EXPECT_EQ(items[2].graphic, front);
    EXPECT_EQ(items[2].color, glm::vec4(1, 0, 0, 1));
}

} // namespace
