/*
 * Shows an instrument's icon and name on a tile and publishes the instrument when tapped. SetInfo
 * gives back the old sprite load, cancels one in progress and runs LoadIcon, which waits for the
 * region, wraps it in a sprite the tile owns and turns the image on. ChangeState sets only text
 * and tint, so it need not wait for the icon, but it must follow SetInfo because it reads the name
 * from the instrument stored there.
 */
#include "src/level_selection/InstrumentInfoButton.h"

#include "engine/assets/SpriteRegion.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/uirender/UiAssetKinds.h"

namespace Melodex::UI {

namespace {
constexpr glm::vec4 kSolvedTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

void InstrumentInfoButton::OnCreate() {
    button = GetEntity().GetComponent<engine::Button>();
}

engine::Task<> InstrumentInfoButton::SetInfo(engine::Handle<InstrumentInfo> data) {
    // heldIcon_ is set as soon as a load starts, so this also gives back one that is still
    // running.
    if (!heldIcon_.IsEmpty()) {
        GetWorld().GetService<engine::AssetLoader>().Release(heldIcon_);
        heldIcon_ = {};
    }
    instrumentInfo = data;
    // Cancelling reaches the token copy held by the older LoadIcon. The source is then replaced,
    // as a cancelled one would make the new load stop too.
    iconLoadingToken.Cancel();
    iconLoadingToken = engine::CancellationTokenSource();
    co_await LoadIcon();
}

engine::Task<> InstrumentInfoButton::LoadIcon() {
    const engine::Handle<engine::Image> target = icon;
    // Hidden first, so the previous instrument's icon is not seen during the load, or at all if
    // the new one has no sprite.
    if (engine::Image* image = target.Get())
        image->SetEnabled(false);
    const InstrumentInfo* info = instrumentInfo.Get();
    if (!info || info->addressableInstrumentSprite.IsEmpty())
        co_return; // nothing to show
    // Copies are taken before the wait, during which the instrument or the token source can be
    // replaced and the tile destroyed.
    const engine::AssetReference ref = info->addressableInstrumentSprite;
    const engine::CancellationToken token = iconLoadingToken.Token();
    const engine::Handle<InstrumentInfoButton> self(this);
    engine::World& world = GetWorld();
    // Recorded before the wait, so that a SetInfo arriving meanwhile finds the load it has to
    // release.
    heldIcon_ = ref;
    engine::Handle<engine::SpriteRegion> region;
    try {
        region = co_await world.GetService<engine::AssetLoader>().LoadAsync<engine::SpriteRegion>(ref, token);
    } catch (...) {
        // A failed load holds nothing; a cancelled one was given back by the newer SetInfo.
        if (InstrumentInfoButton* tile = self.Get(); tile && !token.IsCancellationRequested())
            tile->heldIcon_ = {};
        throw;
    }
    InstrumentInfoButton* tile = self.Get();
    if (!tile || token.IsCancellationRequested())
        co_return; // the tile is gone, or a newer load owns the icon
    if (const engine::SpriteRegion* loaded = region.Get()) {
        // The tile is the sprite's owner; the image gets a handle made from the raw pointer, so
        // sprite_ has to stay in place while the image shows it.
        tile->sprite_ = engine::MakeRegionSprite(*loaded, world.GetService<engine::SceneManager>().Assets());
        if (engine::Image* image = target.Get(); image && tile->sprite_) {
            image->SetSprite(engine::Handle<engine::Sprite>(tile->sprite_.get()));
            image->SetEnabled(true);
        }
    }
    co_await engine::Yield();
}

void InstrumentInfoButton::ChangeState(bool isCompleted) {
    const InstrumentInfo* info = instrumentInfo.Get();
    if (engine::Text* text = label.Get())
        text->SetText(isCompleted && info ? info->instrumentName : nameWhenUnfinished);
    if (engine::Image* image = icon.Get())
        image->SetColor(isCompleted ? kSolvedTint : kSilhouette);
}

void InstrumentInfoButton::Appear(float delay) {
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& transform = GetTransform();
    // Stops an earlier pop-in that has not finished, so that two tweens do not drive the same
    // scale.
    tweens.Kill(transform);
    const engine::Handle<InstrumentInfoButton> self(this);
    // With a delay of 0.2 the tile is full size 0.4 s after the call: 0.2 s of waiting and 0.2 s
    // of growing.
    tweens.ScaleTo(transform, 1.0f, kAppearDuration)
        .From(0.0f)
        .SetEase(engine::Ease::OutBack, 1.0f)
        .SetDelay(delay)
        .OnStart([self] {
            // The callbacks run later, when the tile may be gone, so they go through the handle
            // and then do nothing.
            if (InstrumentInfoButton* tile = self.Get())
                tile->SetInteractable(false);
        })
        .OnComplete([self] {
            if (InstrumentInfoButton* tile = self.Get())
                tile->SetInteractable(true);
        });
}

void InstrumentInfoButton::SetSelectedInstrument() {
    InstrumentInfo* info = instrumentInfo.Get();
    // A tile without an instrument leaves the current selection alone instead of clearing it.
    if (AssetVariable* v = selectedInstrument.Get(); v && info)
        v->SetValue(engine::Handle<engine::DataAsset>(info));
}

// Also false when the entity has no Button.
bool InstrumentInfoButton::IsInteractable() const {
    const engine::Button* b = button.Get();
    return b && b->GetInteractable();
}

void InstrumentInfoButton::SetInteractable(bool interactable) {
    if (engine::Button* b = button.Get())
        b->SetInteractable(interactable);
}

void InstrumentInfoButton::Reflect(engine::TypeBuilder<InstrumentInfoButton>& t) {
    t.Field("selectedInstrument", &InstrumentInfoButton::selectedInstrument);
    t.Field("icon", &InstrumentInfoButton::icon);
    t.Field("label", &InstrumentInfoButton::label);
    t.EntryPoint("SetSelectedInstrument", &InstrumentInfoButton::SetSelectedInstrument);
}

} // namespace Melodex::UI
