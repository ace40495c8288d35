#pragma once
// Shows a volume (the music's, the effects') as a whole percentage ("75%") beside its slider,
// following the shared volume variable from creation to destruction, shown or not.
//
// Stored fields (scene files): maxVolumeHolder (FloatVariable asset), label (a Text of the same
// scene; default: the one on its own entity).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/shared_state/FloatVariable.h"

#include <string>

class VolumeLabel : public engine::Component {
public:
    engine::Handle<FloatVariable> maxVolumeHolder;
    engine::Handle<engine::Text> label;

    static std::string Percent(float volume); // 0.754 -> "75%", clamped to 0 ... 100

    static void Reflect(engine::TypeBuilder<VolumeLabel>& t) {
        t.Field("maxVolumeHolder", &VolumeLabel::maxVolumeHolder);
        t.Field("label", &VolumeLabel::label);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(float volume);
};
