/*
 * Steps a particle system by hand, copies its particles onto a fixed pool of images, and shows a
 * banner that a timer hides again. OnCreate hides everything and brings the stored numbers into
 * the ranges the other methods count on. The two Play methods only emit particles; the images are
 * placed by a later OnUpdate, which simulates first and draws second. Updates do nothing more once
 * no particle lives and the last pass showed none.
 */
#include "src/quiz/ui/Celebration.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "src/quiz/InstrumentGroup.h"

#include <algorithm>
#include <cmath>

namespace Melodex::UI {

namespace {
constexpr float kShortestBanner = 0.5f, kLongestBanner = 30.0f; // seconds
constexpr float kBannerPop = 0.3f;                              // seconds of the banner's pop-in
} // namespace

void Celebration::OnCreate() {
    const auto pool = static_cast<int32_t>(sprites.size());
    for (const auto& handle : sprites)
        if (engine::Image* image = handle.Get())
            image->SetEnabled(false);
    // Corrects the field itself, so later bursts read the clamped number. With a pool of 40 images
    // a burst of 60 becomes 40, and one of -3 becomes 0.
    const auto checkBurst = [&](int32_t& burst, const char* field) {
        if (burst >= 0 && burst <= pool)
            return;
        engine::Log::Error("Celebration '" + GetEntity().GetName() + "': " + field + " " +
                               std::to_string(burst) + " is not from 0 to the " + std::to_string(pool) +
                               " images of its pool; " + std::to_string(std::clamp(burst, 0, pool)) +
                               " is used",
                           this);
        burst = std::clamp(burst, 0, pool);
    };
    checkBurst(solvedBurst, "solvedBurst");
    checkBurst(groupBurst, "groupBurst");
    // The finite test is needed beside the range: NaN compares false with both limits and would
    // pass them.
    if (!std::isfinite(bannerSeconds) || bannerSeconds < kShortestBanner || bannerSeconds > kLongestBanner) {
        engine::Log::Error("Celebration '" + GetEntity().GetName() +
                               "': bannerSeconds is not from 0.5 to 30; 3 is used",
                           this);
        bannerSeconds = 3.0f;
    }
    if (engine::ParticleSystem* system = notes.Get()) {
        if (system->IsEnabled())
            engine::Log::Error(
                "Celebration '" + GetEntity().GetName() +
                    "': its notes are an enabled ParticleSystem, which the 3D cameras draw as well",
                this);
        // Overlapping bursts share this limit. A maximum of 100 with 60 images becomes 60, since
        // ShowNotes has no image for a particle beyond the pool.
        system->maxParticles = std::min(system->maxParticles, pool); // one image each
    }
    if (engine::RectTransform* shown = banner.Get())
        shown->GetEntity().SetActive(false);
}

// Without a variable the answer is false, so the motion plays.
bool Celebration::Still() const {
    const BoolVariable* still = stillWhen.Get();
    return still && still->Value();
}

void Celebration::Burst(int32_t count) {
    engine::ParticleSystem* system = notes.Get();
    if (!system || Still())
        return;
    // Filled once and then kept, because ShowNotes writes tinted and faded colours into the same
    // images; reading them again later would take those for the authored ones. An empty handle
    // still adds white, so that the colours stay in step with the sprites.
    if (colors_.empty()) // read at the first burst: the images' styles colour them after this creation
        for (const auto& handle : sprites)
            colors_.push_back(handle ? handle->GetColor() : glm::vec4(1.0f));
    system->Emit(count);
}

void Celebration::PlaySolved() {
    Burst(solvedBurst);
}

// The burst does not depend on the banner: it is emitted even when there is no banner to show, and
// with Still() true the banner appears without it.
void Celebration::PlayGroupComplete() {
    Burst(groupBurst);
    const AssetVariable* group = selectedGroup.Get();
    const InstrumentGroup* info = group ? group->ValueAs<InstrumentGroup>().Get() : nullptr;
    engine::RectTransform* shown = banner.Get();
    if (!shown)
        return;
    // Works on a copy, so the format keeps its placeholder for the next call. Only the first
    // "{group}" is replaced, and 7 is its length. Without a group the name is empty, which turns
    // the default format into " complete!".
    std::string text = bannerFormat;
    if (const auto at = text.find("{group}"); at != std::string::npos)
        text.replace(at, 7, info ? info->GroupName() : std::string());
    if (engine::Text* label = bannerLabel.Get())
        label->SetText(text);
    shown->GetEntity().SetActive(true);
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& t = shown->GetTransform();
    // A pop may still be running from an earlier call. It is ended and the scale put at 1 first,
    // so the banner stands at full size even when the new pop is skipped.
    tweens.Kill(t, true);
    t.localScale = glm::vec3(1.0f);
    // Grows from 0.6 to 1; OutBack goes a little past 1 before it settles.
    if (!Still())
        tweens.ScaleTo(t, 1.0f, kBannerPop).From(0.6f).SetEase(engine::Ease::OutBack);
    // The earlier timer has to go, or it would hide the new banner too soon: with 3 seconds each
    // and a second call after 2, the banner would vanish 1 second later.
    bannerTimer_.Kill();
    // The callback holds a handle and not a bare pointer, so it can find out that the component is
    // gone by the time it runs.
    const engine::Handle<Celebration> self(this);
    bannerTimer_ = tweens.DelayedCall(
        bannerSeconds,
        [self] {
            if (Celebration* c = self.Get(); c && c->banner)
                c->banner->GetEntity().SetActive(false);
        },
        this);
}

bool Celebration::IsBannerShown() const {
    const engine::RectTransform* shown = banner.Get();
    return shown && shown->GetEntity().IsActiveSelf();
}

void Celebration::OnUpdate() {
    engine::ParticleSystem* system = notes.Get();
    // Testing shown_ as well gives one more pass when the particles are gone but images are still
    // on, and that pass turns them off.
    if (!system || (shown_ == 0 && system->GetParticleCount() == 0))
        return;
    system->Simulate(GetWorld().GetTime().deltaTime);
    ShowNotes();
}

// Needs a valid notes handle, which OnUpdate has checked. Image i shows particle i, and images
// past the last particle are turned off, so nothing stays behind from the frame before.
void Celebration::ShowNotes() {
    const engine::ParticleSystem& system = *notes;
    const auto& particles = system.GetParticles();
    const glm::vec3 origin = system.GetTransform().WorldPosition();
    const std::size_t count = std::min(particles.size(), sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::Image* image = sprites[i].Get();
        if (!image)
            continue;
        if (i >= count) {
            image->SetEnabled(false);
            continue;
        }
        // An example of the colour choice: a size of 0.5 times 997 is 498.5, and with 16 colours
        // the remainder is 2.5, so index 2 is taken.
        const engine::ParticleSystem::Particle& p = particles[i];
        // The birth size is random and stays: it picks the colour, so a note keeps its own.
        const std::size_t colour =
            colors_.empty() ? 0
                            : std::min(colors_.size() - 1,
                                       static_cast<std::size_t>(std::fmod(
                                           std::abs(p.size) * 997.0f, static_cast<float>(colors_.size()))));
        image->SetColor((colors_.empty() ? glm::vec4(1.0f) : colors_[colour]) * system.GetColor(p));
        // Only x and y of the offset are used: a particle at (5, 9, 2) from an emitter at (1, 2,
        // 0) lands at (4, 7).
        if (auto* rect = image->GetEntity().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = glm::vec2(p.position - origin);
        image->GetTransform().localScale = glm::vec3(system.GetSize(p));
        image->SetEnabled(true);
    }
    shown_ = static_cast<int>(count);
}

// Scene files and editor events refer to these strings, so a renamed member should keep its
// string.
void Celebration::Reflect(engine::TypeBuilder<Celebration>& t) {
    t.Field("notes", &Celebration::notes);
    t.Field("sprites", &Celebration::sprites);
    t.Field("banner", &Celebration::banner);
    t.Field("bannerLabel", &Celebration::bannerLabel);
    t.Field("selectedGroup", &Celebration::selectedGroup);
    t.Field("stillWhen", &Celebration::stillWhen);
    t.Field("solvedBurst", &Celebration::solvedBurst);
    t.Field("groupBurst", &Celebration::groupBurst);
    t.Field("bannerSeconds", &Celebration::bannerSeconds);
    t.Field("bannerFormat", &Celebration::bannerFormat);
    t.EntryPoint("PlaySolved", &Celebration::PlaySolved);
    t.EntryPoint("PlayGroupComplete", &Celebration::PlayGroupComplete);
}

} // namespace Melodex::UI
