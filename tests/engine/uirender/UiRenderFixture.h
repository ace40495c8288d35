#pragma once
// A world drawing its UI on the headless device (or a real one), with the real fonts and the
// game's own UI atlas, helpers that place UI elements by their lower-left corner in the parent,
// and a screen shaped like the quiz screen (28 letter buttons, 20 answer boxes, panels, labels,
// a scrolling background) for the draw-call tests and the benchmark.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "engine/uirender/UiRender.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace uirendertest {

inline std::string ContentFolder() {
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    return source ? std::string(source) + "/content" : std::string(MELODEX_CONTENT_DIR);
}

// The content's font atlas (made by melodex-font-atlas).
inline std::string FontFolder() {
    return ContentFolder() + "/fonts";
}

struct Stage {
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Ui");
    engine::RenderService& render = world.GetService<engine::RenderService>();
    engine::HeadlessGraphicsDevice* device = nullptr; // the default device, until a test sets another
    engine::UiRenderer& ui = world.GetService<engine::UiRenderer>();
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};

    explicit Stage(glm::ivec2 screen = {1080, 1920}, bool fonts = true) {
        device = dynamic_cast<engine::HeadlessGraphicsDevice*>(&render.GetDevice());
        ui.SetScreenSize(screen);
        if (fonts)
            ui.LoadFonts(FontFolder());
        files.SetFallbackFolder(ContentFolder());
        engine::RegisterUiAssetKinds(assets);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaleWithScreen = false) {
        engine::Entity* e = scene->CreateEntity(name);
        auto* canvas = e->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (scaleWithScreen) {
            canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
            canvas->SetReferenceResolution({1080.0f, 1920.0f});
            canvas->SetMatchWidthOrHeight(0.5f);
        }
        return canvas;
    }
    // An element whose lower-left corner sits at (r.x, r.y) from its parent's lower-left corner.
    engine::RectTransform* MakeBox(const std::string& name, engine::Component* parent, engine::Rect r) {
        engine::Entity* e = scene->CreateEntity(name, &parent->GetEntity());
        auto* rt = e->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Rect r,
                             engine::Sprite* sprite = nullptr, glm::vec4 color = glm::vec4(1.0f)) {
        auto* image = MakeBox(name, parent, r)->GetEntity().AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        if (sprite && sprite->IsSliced())
            image->SetType(engine::Image::Type::Sliced);
        return image;
    }
    engine::Text* MakeText(const std::string& name, engine::Component* parent, engine::Rect r,
                           const std::string& text, float size = 72.0f,
                           engine::Alignment alignment = engine::Alignment::MiddleCenter) {
        auto* label = MakeBox(name, parent, r)->GetEntity().AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(alignment);
        return label;
    }
    engine::Sprite* UiSprite(const std::string& name) {
        return assets.Load<engine::Sprite>("icons/ui.atlas.json#" + name).Get();
    }

    // One frame; the sprite batches the UI drew in it, in order.
    std::vector<engine::HeadlessGraphicsDevice::DrawRecord> Frame() {
        device->ClearRecords();
        driver.Step();
        std::vector<engine::HeadlessGraphicsDevice::DrawRecord> draws;
        for (const auto& d : device->GetDraws())
            if (d.kind == engine::HeadlessGraphicsDevice::DrawKind::Sprites &&
                device->GetPasses()[static_cast<std::size_t>(d.pass)].label == "overlays")
                draws.push_back(d);
        return draws;
    }
};

// A screen laid out like the quiz screen: a scrolling background, a title, the answer panel with
// two rows of ten boxes holding letters, the letter panel with four rows of seven buttons, a
// hint label and the AR toggle; one canvas scaled from 1080 x 1920 by its width (phones are
// narrower than the design), the upper part kept at the top of taller screens.
struct QuizLikeScreen {
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Image*> buttons;
    std::vector<engine::Text*> letters;
    std::vector<engine::Image*> boxes;
    std::unique_ptr<engine::Material> background;

    explicit QuizLikeScreen(Stage& s) {
        canvas = s.MakeCanvas("Quiz", 0, true);
        canvas->SetMatchWidthOrHeight(0.0f);
        background = std::make_unique<engine::Material>("Background");
        if (auto* tile = s.assets.Load<engine::Texture2D>("icons/ui_background.png").Get()) {
            tile->SetWrapMode(engine::TextureWrap::Repeat);
            background->SetMainTexture(tile);
            background->SetTextureScale("_MainTex", {4.2f, 7.5f});
        }
        engine::Image* back =
            s.MakeImage("Background", canvas, {0, 0, 0, 0}, nullptr, {0.45f, 0.32f, 0.78f, 1.0f});
        back->SetMaterial(background.get());
        engine::RectTransform* fill = back->GetRectTransform();
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        engine::Sprite* rounded = s.UiSprite("RoundedBox");
        engine::Sprite* button = s.UiSprite("Button");
        engine::Sprite* box = s.UiSprite("AnswerBox");
        AtTop(s.MakeText("Title", canvas, {40, 1760, 860, 120}, "Which instrument is it?", 64.0f));
        auto* answers = s.MakeImage("AnswerPanel", canvas, {30, 1080, 1020, 300}, rounded);
        AtTop(answers);
        const char* answer = "FRENCHHORNSAXOPHONES";
        for (int i = 0; i < 20; ++i) {
            const float x = 20.0f + static_cast<float>(i % 10) * 98.0f,
                        y = 30.0f + static_cast<float>(1 - i / 10) * 130.0f;
            auto* b = s.MakeImage("Box" + std::to_string(i), answers, {x, y, 90, 110}, box, {1, 1, 1, 1});
            boxes.push_back(b);
            letters.push_back(s.MakeText("Letter", b, {0, 0, 90, 110}, std::string(1, answer[i]), 72.0f));
            letters.back()->SetColor({0.15f, 0.12f, 0.25f, 1.0f});
        }
        auto* choices =
            s.MakeImage("SelectionPanel", canvas, {30, 180, 1020, 600}, rounded, {0.95f, 0.95f, 1.0f, 1.0f});
        for (int i = 0; i < 28; ++i) {
            const float x = 24.0f + static_cast<float>(i % 7) * 142.0f,
                        y = 24.0f + static_cast<float>(3 - i / 7) * 142.0f;
            auto* b = s.MakeImage("Button" + std::to_string(i), choices, {x, y, 130, 130}, button,
                                  {1.0f, 0.8f, 0.3f, 1.0f});
            b->GetEntity().AddComponent<engine::Button>();
            buttons.push_back(b);
            auto* letter = s.MakeText("Letter", b, {0, 0, 130, 130},
                                      std::string(1, static_cast<char>('A' + i % 26)), 80.0f);
            letter->SetFontStyle(engine::FontStyle::Bold);
            letters.push_back(letter);
        }
        s.MakeText("Hint", canvas, {40, 860, 1000, 80}, "Tap the letters to spell its name", 44.0f);
        AtTop(s.MakeImage("ArToggle", canvas, {940, 1780, 110, 110}, s.UiSprite("ArCube")));
    }

    // Keeps an element placed for the 1080 x 1920 design at the same distance from the top.
    static void AtTop(engine::Graphic* g) {
        engine::RectTransform* rt = g->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->anchoredPosition.y -= 1920.0f;
    }
};

} // namespace uirendertest
