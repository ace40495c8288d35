// The volume beside its slider, as a whole percentage that follows the shared variable.
#include "src/audio/VolumeLabel.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(VolumeLabel, ShowsAWholePercentageClampedToTheRange) {
    EXPECT_EQ(VolumeLabel::Percent(0.75f), "75%");
    EXPECT_EQ(VolumeLabel::Percent(0.754f), "75%");
    // Rounded to the nearest whole, not cut off: 0.754 gives 75, while 0.755 gives 76.
    EXPECT_EQ(VolumeLabel::Percent(0.755f), "76%");
    EXPECT_EQ(VolumeLabel::Percent(0.0f), "0%");
    EXPECT_EQ(VolumeLabel::Percent(1.5f), "100%");
    EXPECT_EQ(VolumeLabel::Percent(-1.0f), "0%");
    // NaN compares false with both bounds, so a clamp made of plain comparisons would let it
    // through.
    EXPECT_EQ(VolumeLabel::Percent(std::numeric_limits<float>::quiet_NaN()), "0%");
}

TEST(VolumeLabel, FollowsTheVolumeFromItsCreationToItsDestruction) {
    engine::HeadlessDriver driver;
    FloatVariable volume;
    volume.SetValue(0.5f);
    engine::Scene* scene = driver.GetWorld().CreateScene("Settings");
    engine::Entity* e = scene->CreateEntity("Value");
    // Kept inactive until maxVolumeHolder is set, so the label has its variable by the time it is
    // activated.
    e->SetActive(false);
    auto* text = e->AddComponent<engine::Text>();
    e->AddComponent<VolumeLabel>()->maxVolumeHolder = &volume;
    e->SetActive(true);
    // The volume was set before the label existed, so this text comes from reading the current
    // value, not from a change.
    EXPECT_EQ(text->GetText(), "50%");
    e->SetActive(false); // hidden: it still follows
    volume.SetValue(0.2f);
    EXPECT_EQ(text->GetText(), "20%");
    driver.GetWorld().Destroy(e);
    // The text went with its entity, so only the variable can still be checked.
    volume.SetValue(0.9f); // nobody left to tell
    EXPECT_EQ(volume.Value(), 0.9f);
}

} // namespace
