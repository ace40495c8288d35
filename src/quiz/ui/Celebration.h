#pragma once
// The moment of a solve, over every screen: a burst of notes flying up from the bottom of the
// screen (solvedBurst of them), and, when the solve completes its group, a bigger burst
// (groupBurst) with a banner naming the group ("Strings complete!", bannerFormat with {group})
// for bannerSeconds.
//
//   editor data:  events/InstrumentSolved -> Celebration.PlaySolved
//                 events/GroupComplete    -> Celebration.PlayGroupComplete
//
// The notes are a ParticleSystem (engine/particles) kept disabled, so that no camera draws it in
// the 3D scene: this component steps it every frame and shows each living particle as one image
// of its pool (sprites), at the particle's offset from the emitter in canvas units, scaled by its
// size, in the colour its pool image was authored with times the particle's own (its fade). A
// particle keeps one colour all its life (chosen from its birth size). With stillWhen true
// (Reduce motion) no notes fly: the banner alone shows, without its pop.
//
// Stored fields (scene files): notes (a disabled ParticleSystem), sprites (Images), banner
// (RectTransform shown and hidden), bannerLabel (Text), selectedGroup (asset variable),
// stillWhen (bool variable), solvedBurst, groupBurst (0..the pool's size), bannerSeconds
// (0.5..30), bannerFormat. Entry points: PlaySolved, PlayGroupComplete.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Melodex::UI {

class Celebration : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> notes;
    std::vector<engine::Handle<engine::Image>> sprites;
    engine::Handle<engine::RectTransform> banner;
    engine::Handle<engine::Text> bannerLabel;
    engine::Handle<AssetVariable> selectedGroup; // holds an InstrumentGroup
    engine::Handle<BoolVariable> stillWhen;      // Reduce motion
    int32_t solvedBurst = 16;
    int32_t groupBurst = 60;
    float bannerSeconds = 3.0f;
    std::string bannerFormat = "{group} complete!";

    void PlaySolved();
    void PlayGroupComplete();

    int ShownNotes() const { return shown_; } // images showing a particle in the last frame
    bool IsBannerShown() const;

    static void Reflect(engine::TypeBuilder<Celebration>& t);

protected:
    void OnCreate() override; // the pool's colours, the ranges; everything hidden
    void OnUpdate() override; // steps the notes and places their images

private:
    void Burst(int32_t count);
    void ShowNotes();
    bool Still() const;

    std::vector<glm::vec4> colors_; // each pool image's authored colour, read at the first burst
    int shown_ = 0;
    engine::Tween bannerTimer_;
};

} // namespace Melodex::UI
