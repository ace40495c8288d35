#pragma once
// One cell of the collection: an instrument tile (InstrumentInfoButton on the same entity: its
// icon, in colour with its name once found, else "???" over a black silhouette), an ear badge
// shown when the instrument was named in the listening round, and its sound on a tap. A cell of
// an instrument not found yet plays nothing.
//
//   cell->Show(violin, found, heard);  // fills the tile, shows or hides the badge
//   cell->Play();                      // the Button's onClick: loads the sound once, then plays it
//
// The cell holds the load of the sound last played and gives it back when it shows another
// instrument or is disabled. A tap while the sound loads is not queued (the first one plays).
//
// Stored fields (scene files): soundEvent (SoundEvent asset: the route the sound plays through),
// earBadge (an Entity of the same scene). The tile is the InstrumentInfoButton on its own entity.
// Entry point: Play.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/audio/SoundEvent.h"
#include "src/level_selection/InstrumentInfoButton.h"
#include "src/quiz/InstrumentInfo.h"

namespace Melodex::UI {

class CollectionCell : public engine::Component {
public:
    engine::Handle<SoundEvent> soundEvent;
    engine::Handle<engine::Entity> earBadge;

    void Show(engine::Handle<InstrumentInfo> instrument, bool found, bool heard);
    void Play(); // the found instrument's sound, through soundEvent
    InstrumentInfo* Instrument() const;
    bool IsFound() const { return found_; }
    bool ShowsEarBadge() const;

    static void Reflect(engine::TypeBuilder<CollectionCell>& t);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Task<> PlayAsync();
    void ReleaseSound();

    engine::Handle<InstrumentInfoButton> tile_;
    bool found_ = false;
    bool loading_ = false;
    engine::AssetReference heldSound_; // the sound load this cell holds, empty when none
    engine::Handle<engine::AudioClip> clip_;
};

} // namespace Melodex::UI
