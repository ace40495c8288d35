// One theme for every screen: the palette, sizes and shapes a ThemeStyle names are put on its
// entity's graphic, label, image and layout group, and a name the theme lacks is reported.
#include "src/GameTypes.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "src/theme/Theme.h"
#include "src/theme/ThemeStyle.h"

#include <gtest/gtest.h>

namespace {

using Melodex::UI::Theme;
using Melodex::UI::ThemeStyle;

// Each test dresses entities with a ThemeStyle over a theme built in memory, wakes them through
// Make, then reads the styled components back and looks through the captured log for errors. The
// log is declared ahead of the driver so that it is already there when the world is made and is
// destroyed after it. The scene's initialiser uses the driver, so it must stay below it.
struct Themed : ::testing::Test {
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Themed");
    Theme theme;
    engine::Sprite button{"Button"};

    Themed() {
        RegisterGameTypes();
        // The name is part of what is tested: the expected error lines quote it as theme 'Theme'.
        theme.SetName("Theme");
        theme.colors = {{"primary", {0.4f, 0.3f, 0.9f, 1.0f}}, {"text", {0.1f, 0.1f, 0.2f, 1.0f}}};
        theme.fontSizes = {{"title", 76.0f}};
        theme.spacings = {{"gap", 24.0f}};
        // The two numbers are the size the corners are shown at, 48, and the size they are painted
        // at, 24. The image's pixels-per-unit multiplier is expected to be painted over shown, 24
        // / 48 = 0.5.
        theme.shapes = {{"button", &button, 48.0f, 24.0f}};
    }
    // An entity made inactive, dressed by `fill`, then woken as a scene load wakes it.
    template <class F>
    engine::Entity* Make(const std::string& name, F fill) {
        engine::Entity* e = scene->CreateEntity(name);
        // Inactive must come first: `fill` adds the style and only then sets its fields, so a
        // style that woke on being added would have neither theme nor names.
        e->SetActive(false);
        e->AddComponent<engine::RectTransform>();
        fill(*e);
        e->SetActive(true);
        return e;
    }
};

TEST_F(Themed, ColoursSizesShapesAndSpacingsComeFromTheTheme) {
    engine::Entity* panel = Make("Play", [&](engine::Entity& e) {
        e.AddComponent<engine::Image>();
        auto* style = e.AddComponent<ThemeStyle>();
        style->theme = &theme;
        style->color = "primary";
        style->shape = "button";
    });
    auto* image = panel->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetColor(), glm::vec4(0.4f, 0.3f, 0.9f, 1.0f));
    EXPECT_EQ(image->GetSprite(), &button);
    // Nothing in the test sets the image's type, so Sliced can only come from applying the shape.
    EXPECT_EQ(image->GetType(), engine::Image::Type::Sliced);
    EXPECT_FLOAT_EQ(image->GetPixelsPerUnitMultiplier(), 0.5f) << "corners painted at 24 shown at 48";

    engine::Entity* title = Make("Title", [&](engine::Entity& e) {
        e.AddComponent<engine::Text>();
        auto* style = e.AddComponent<ThemeStyle>();
        style->theme = &theme;
        style->color = "text";
        style->fontSize = "title";
    });
    EXPECT_FLOAT_EQ(title->GetComponent<engine::Text>()->GetFontSize(), 76.0f);
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetColor(), glm::vec4(0.1f, 0.1f, 0.2f, 1.0f));

    // Spacing and padding are both looked up among the theme's spacings. The single number 24
    // becomes the gap on both axes.
    engine::Entity* grid = Make("Grid", [&](engine::Entity& e) {
        e.AddComponent<engine::GridLayoutGroup>();
        auto* style = e.AddComponent<ThemeStyle>();
        style->theme = &theme;
        style->spacing = "gap";
        style->padding = "gap";
    });
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->GetSpacing(), glm::vec2(24.0f, 24.0f));
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->GetPadding().left, 24);
    // Every name used above is in the theme, so one log entry of whatever level is a failure,
    // shown with its message.
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

TEST_F(Themed, ANameTheThemeLacksIsReportedAndLeavesThatPartAsAuthored) {
    engine::Entity* e = Make("Odd", [&](engine::Entity& x) {
        // Red is set before the style wakes, so finding it unchanged shows that an unknown colour
        // name writes nothing.
        x.AddComponent<engine::Image>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        auto* style = x.AddComponent<ThemeStyle>();
        style->theme = &theme;
        style->color = "mauve";
        // Two unknown names in one style: both must be reported, so the first must not end the
        // lookup.
        style->shape = "blob";
    });
    EXPECT_EQ(e->GetComponent<engine::Image>()->GetColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ThemeStyle on 'Odd': theme 'Theme' has no color 'mauve'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ThemeStyle on 'Odd': theme 'Theme' has no shape 'blob'"));
    // With no theme at all the message is another one. The log still holds the lines for 'Odd',
    // which the entity's name tells apart.
    Make("Orphan", [&](engine::Entity& x) {
        x.AddComponent<engine::Image>();
        x.AddComponent<ThemeStyle>()->color = "primary";
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ThemeStyle on 'Orphan' has no theme"));
}

} // namespace
