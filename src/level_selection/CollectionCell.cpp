/*
 * Fills a collection cell from an instrument and its flags, and loads and plays that instrument's
 * sound on demand. Show sets the state that Play checks; Play starts a coroutine that loads the
 * clip unless it is already held, then raises it through the sound event. The instrument itself is
 * stored only in the tile, so after its wait the coroutine asks the tile whether the cell has
 * moved on.
 */
#include "src/level_selection/CollectionCell.h"

#include "engine/core/World.h"
#include "engine/scenes/AssetLoader.h"

namespace Melodex::UI {

void CollectionCell::OnCreate() {
    tile_ = GetEntity().GetComponent<InstrumentInfoButton>();
}

void CollectionCell::OnDisable() {
    ReleaseSound();
}

InstrumentInfo* CollectionCell::Instrument() const {
    const InstrumentInfoButton* tile = tile_.Get();
    return tile ? tile->Instrument() : nullptr;
}

bool CollectionCell::ShowsEarBadge() const {
    const engine::Entity* badge = earBadge.Get();
    return badge && badge->IsActiveSelf();
}

void CollectionCell::Show(engine::Handle<InstrumentInfo> instrument, bool found, bool heard) {
    // Has to come before SetInfo: Instrument() reads the tile, so afterwards the two would compare
    // equal and the old sound would stay held.
    if (Instrument() != instrument.Get())
        ReleaseSound();
    found_ = found && instrument;
    if (InstrumentInfoButton* tile = tile_.Get()) {
        // SetInfo restarts the icon load, so a refresh with the same instrument skips it; an empty
        // instrument goes through, which hides the icon.
        if (tile->Instrument() != instrument.Get() || !instrument)
            tile->SetInfo(instrument).Forget();
        tile->ChangeState(found_);
    }
    if (engine::Entity* badge = earBadge.Get())
        badge->SetActive(found_ && heard);
}

void CollectionCell::Play() {
    if (!found_ || loading_)
        return;
    PlayAsync().Forget();
}

engine::Task<> CollectionCell::PlayAsync() {
    // The cell can be destroyed during the wait, so members are touched after it only once this
    // handle has been checked.
    const engine::Handle<CollectionCell> self(this);
    const engine::Handle<InstrumentInfo> info(Instrument());
    if (!info || info->addressableInstrumentSound.IsEmpty())
        co_return;
    const engine::AssetReference sound = info->addressableInstrumentSound;
    if (heldSound_ != sound) {
        ReleaseSound();
        auto& loader = GetWorld().GetService<engine::AssetLoader>();
        loading_ = true;
        engine::Handle<engine::AudioClip> clip;
        try {
            clip = co_await loader.LoadAsync(info->addressableInstrumentSound);
        } catch (...) {
            if (self)
                self->loading_ = false;
            throw;
        }
        // This load is not yet recorded in heldSound_, so ReleaseSound would miss it; it is given
        // back here.
        if (!self || self->Instrument() != info.Get()) { // gone, or showing another one meanwhile
            loader.Release(sound);
            if (self)
                self->loading_ = false;
            co_return;
        }
        loading_ = false;
        heldSound_ = sound;
        clip_ = clip;
    }
    if (SoundEvent* route = soundEvent.Get())
        route->Raise(clip_.Get());
}

void CollectionCell::ReleaseSound() {
    if (!heldSound_.IsEmpty())
        GetWorld().GetService<engine::AssetLoader>().Release(heldSound_);
    // Emptied so that a second call, such as OnDisable after Show, does not release the same load
    // twice.
    heldSound_ = {};
    clip_ = nullptr;
}

void CollectionCell::Reflect(engine::TypeBuilder<CollectionCell>& t) {
    t.Field("soundEvent", &CollectionCell::soundEvent);
    t.Field("earBadge", &CollectionCell::earBadge);
    t.EntryPoint("Play", &CollectionCell::Play);
}

} // namespace Melodex::UI
