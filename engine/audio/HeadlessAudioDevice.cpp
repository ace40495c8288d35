/*
 * Keeps voices in reusable slots and moves them forward by the frame times passed to Update,
 * mixing them into a stereo float buffer on the way if asked to. A voice id is the slot index plus
 * one together with the slot's generation, so an id whose voice has ended no longer matches and
 * calls with it have no effect. Positions are counted in source frames, not output frames. Mix
 * reads samples through FrameAt, which goes straight to plain data but slides a window of decoded
 * frames along an encoded stream.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr std::size_t kWindowFrames = 4096;
}

HeadlessAudioDevice::HeadlessAudioDevice() : HeadlessAudioDevice(Options{}) {}

HeadlessAudioDevice::HeadlessAudioDevice(Options options) : options_(options) {
    // Mix divides by this rate, so it must be positive.
    if (options_.outputRate <= 0)
        options_.outputRate = 48000;
}

std::unique_ptr<HeadlessAudioDevice> HeadlessAudioDevice::Silent() {
    return std::make_unique<HeadlessAudioDevice>(Options{48000, false, false});
}

HeadlessAudioDevice::Slot* HeadlessAudioDevice::Live(AudioVoice voice) {
    // Ids count from one, so an index equal to the size is the last slot.
    if (voice.IsEmpty() || voice.index > slots_.size())
        return nullptr;
    Slot& slot = slots_[voice.index - 1];
    return slot.live && slot.generation == voice.generation ? &slot : nullptr;
}

const HeadlessAudioDevice::Slot* HeadlessAudioDevice::Live(AudioVoice voice) const {
    return const_cast<HeadlessAudioDevice*>(this)->Live(voice);
}

void HeadlessAudioDevice::Record(EventKind kind, AudioVoice voice, const Slot& slot, double time) {
    if (options_.record)
        events_.push_back({time, kind, voice, slot.clip, slot.group, slot.gain});
}

// The slot must be live: freeing it twice would list its index twice and give one slot to two
// voices.
void HeadlessAudioDevice::Free(uint32_t index) {
    Slot& slot = slots_[index];
    slot.live = false;
    slot.samples.reset();
    slot.stream.reset();
    ++slot.generation; // old ids of this slot find nothing from now on
    free_.push_back(index);
    --playing_;
}

AudioVoice HeadlessAudioDevice::Start(const AudioVoiceDesc& desc) {
    if (!desc.samples)
        return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // Growing the vector may move every slot, so the reference is taken afterwards.
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.live = true;
    slot.samples = desc.samples;
    slot.clip.assign(desc.clipName);
    slot.group.assign(desc.groupName);
    slot.gain = desc.gain;
    slot.loop = desc.loop;
    const double frames = static_cast<double>(desc.samples->FrameCount());
    // A start past the end sits at the end; the next Update then ends the voice, or wraps it if it
    // loops.
    slot.position = std::clamp(desc.startTime * desc.samples->sampleRate, 0.0, frames);
    slot.startedAt = clock_;
    slot.order = nextOrder_++;
    // Marks the window left by the slot's previous voice as empty.
    slot.windowFrames = 0;
    if (options_.mix && desc.samples->IsEncoded()) {
        std::string error; // the sound was checked when its clip loaded; a failure here mixes silence
        slot.stream = VorbisStream::Open(desc.samples->encoded, error);
        const auto channels = static_cast<std::size_t>(desc.samples->channels);
        slot.window.resize(kWindowFrames * channels);
        // Zeros remain if the read below fails, so a loop then fades towards silence at its end.
        slot.firstFrame.assign(channels, 0);
        if (slot.stream && slot.stream->Read(slot.firstFrame.data(), 1) == 1)
            slot.stream->Seek(0);
    }
    ++playing_;
    const AudioVoice id = IdOf(index);
    Record(EventKind::Started, id, slot, clock_);
    return id;
}

void HeadlessAudioDevice::Stop(AudioVoice voice) {
    if (Slot* slot = Live(voice)) {
        Record(EventKind::Stopped, voice, *slot, clock_);
        Free(voice.index - 1);
    }
}

bool HeadlessAudioDevice::IsPlaying(AudioVoice voice) const {
    return Live(voice) != nullptr;
}

void HeadlessAudioDevice::SetGain(AudioVoice voice, float gain) {
    if (Slot* slot = Live(voice); slot && slot->gain != gain) {
        slot->gain = gain;
        Record(EventKind::Gain, voice, *slot, clock_);
    }
}

void HeadlessAudioDevice::SetLoop(AudioVoice voice, bool loop) {
    if (Slot* slot = Live(voice); slot && slot->loop != loop) {
        slot->loop = loop;
        Record(EventKind::Loop, voice, *slot, clock_);
    }
}

void HeadlessAudioDevice::SetRoute(AudioVoice voice, std::string_view groupName) {
    if (Slot* slot = Live(voice); slot && slot->group != groupName) {
        slot->group.assign(groupName);
        Record(EventKind::Route, voice, *slot, clock_);
    }
}

double HeadlessAudioDevice::GetTime(AudioVoice voice) const {
    const Slot* slot = Live(voice);
    return slot ? slot->position / slot->samples->sampleRate : 0.0;
}

void HeadlessAudioDevice::SetTime(AudioVoice voice, double seconds) {
    if (Slot* slot = Live(voice)) {
        const double frames = static_cast<double>(slot->samples->FrameCount());
        slot->position = std::clamp(seconds * slot->samples->sampleRate, 0.0, frames);
        Record(EventKind::Seek, voice, *slot, clock_);
    }
}

// For encoded sound the pointer holds only until the next call on this slot, which may overwrite
// the window. A request for exactly the next undecoded frame slides the window on; other frames
// outside it need a jump, except frame 0, which has its own copy.
const int16_t* HeadlessAudioDevice::FrameAt(Slot& slot, std::size_t frame) {
    const AudioSamples& s = *slot.samples;
    const auto channels = static_cast<std::size_t>(s.channels);
    if (!s.IsEncoded())
        return s.data.data() + frame * channels;
    static constexpr std::array<int16_t, 2> kSilence{};
    if (frame < slot.windowStart || frame >= slot.windowStart + slot.windowFrames) {
        if (!slot.stream)
            return kSilence.data();
        if (frame == 0)
            return slot.firstFrame.data(); // a loop's last frame looks ahead to the first: no seek for it
        if (slot.windowFrames > 0 && frame == slot.windowStart + slot.windowFrames &&
            slot.stream->GetPosition() == frame) {
            // Mixing moves forward: the next window follows the last and keeps its last frame, which
            // the interpolation still reads beside the first new one.
            std::copy_n(slot.window.begin() + static_cast<std::ptrdiff_t>((slot.windowFrames - 1) * channels),
                        channels, slot.window.begin());
            // If the window held frames 1 to 4096 and 4097 is asked for, it now starts at 4096:
            // that frame is kept in front, and up to 4095 new ones follow.
            slot.windowStart = frame - 1;
            slot.windowFrames = 1 + slot.stream->Read(slot.window.data() + channels, kWindowFrames - 1);
            if (slot.windowFrames == 1)
                return kSilence.data();
        } else {
            // A loop or a seek jumps.
            slot.windowStart = frame;
            // Emptied first, so that a failed seek does not leave old frames under the new start.
            slot.windowFrames = 0;
            if (slot.stream->GetPosition() == frame || slot.stream->Seek(frame))
                slot.windowFrames = slot.stream->Read(slot.window.data(), kWindowFrames);
            if (slot.windowFrames == 0)
                return kSilence.data();
        }
    }
    return slot.window.data() + (frame - slot.windowStart) * channels;
}

void HeadlessAudioDevice::Mix(Slot& slot, std::size_t outFrames) {
    const AudioSamples& s = *slot.samples;
    const std::size_t frames = s.FrameCount();
    // A muted voice is not decoded. Update still moves its position, so once audible again it
    // resumes at the right place.
    if (frames == 0 || slot.gain == 0.0f)
        return;
    const double step = static_cast<double>(s.sampleRate) / options_.outputRate;
    const float scale = slot.gain / 32768.0f;
    const bool stereo = s.channels == 2;
    // A local copy: Update advances slot.position itself, so timing is the same with mixing on or
    // off.
    double p = slot.position;
    float* out = mix_.data();
    for (std::size_t i = 0; i < outFrames; ++i, p += step) {
        if (p >= static_cast<double>(frames)) {
            if (!slot.loop)
                break;
            // fmod rather than one subtraction, since a step can be longer than a very short clip.
            p = std::fmod(p, static_cast<double>(frames));
        }
        const std::size_t i0 = static_cast<std::size_t>(p);
        // At p = 10.25 the weight is 0.25: samples of 100 in frame 10 and 200 in frame 11 give
        // 125.
        const float frac = static_cast<float>(p - static_cast<double>(i0));
        std::size_t i1 = i0 + 1;
        // At the last frame a loop blends towards frame 0, while other voices hold the last frame.
        if (i1 >= frames)
            i1 = slot.loop ? 0 : i0;
        const int16_t* a = FrameAt(slot, i0);
        const int16_t a0 = a[0], a1 = stereo ? a[1] : a[0]; // read before the next frame may move the window
        const int16_t* b = FrameAt(slot, i1);
        if (stereo) {
            const float l = a0 + (b[0] - a0) * frac;
            const float r = a1 + (b[1] - a1) * frac;
            out[2 * i] += l * scale;
            out[2 * i + 1] += r * scale;
        } else {
            const float m = (a0 + (b[0] - a0) * frac) * scale;
            out[2 * i] += m;
            out[2 * i + 1] += m;
        }
    }
}

void HeadlessAudioDevice::Update(double frameTime) {
    // Negative and NaN frame times count as zero, so the clock never runs back.
    const double dt = frameTime > 0.0 ? frameTime : 0.0;
    const double next = clock_ + dt;
    std::size_t outFrames = 0;
    if (options_.mix) {
        // Rounded, not floored: frame times are floats, and 0.01 s must give 480 frames at 48 kHz.
        const auto target = static_cast<uint64_t>(std::llround(next * options_.outputRate));
        // The target counts from the clock's start, so rounding errors do not add up: at 144
        // updates a second, 48 kHz gives 333, 334 and 333 frames, together 1000.
        outFrames = target > mixedFrames_ ? static_cast<std::size_t>(target - mixedFrames_) : 0;
        mixedFrames_ += outFrames;
        mix_.resize(outFrames * 2); // keeps its capacity once warm
        std::fill(mix_.begin(), mix_.end(), 0.0f);
    }
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (!slot.live)
            continue;
        // Mixed before the position moves and before the slot can be freed, so a voice's last
        // frames are heard.
        if (options_.mix)
            Mix(slot, outFrames);
        const double frames = static_cast<double>(slot.samples->FrameCount());
        const double rate = slot.samples->sampleRate;
        const double advanced = slot.position + dt * rate;
        if (!slot.loop && advanced >= frames) {
            // The end usually falls inside the frame. With the clock at 2.0 s and 480 frames left
            // at 48 kHz, the event is stamped 2.01 s.
            const double endedAt = clock_ + (frames - slot.position) / rate;
            slot.position = frames;
            // Recorded before Free, which changes the generation that IdOf reads and releases the
            // samples.
            Record(EventKind::Ended, IdOf(index), slot, endedAt);
            Free(index);
            continue;
        }
        // An empty looping sound stays at 0, because fmod by zero would give NaN.
        slot.position = frames > 0.0 ? std::fmod(advanced, frames) : 0.0;
    }
    // Moves last, as the end times above are measured from the start of the frame.
    clock_ = next;
}

std::vector<HeadlessAudioDevice::VoiceInfo> HeadlessAudioDevice::GetPlayingVoices() const {
    std::vector<const Slot*> live;
    for (const Slot& slot : slots_)
        if (slot.live)
            live.push_back(&slot);
    // Slots are reused, so their index says nothing about age, and startedAt is equal for voices
    // started between the same two updates.
    std::sort(live.begin(), live.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
    std::vector<VoiceInfo> out;
    for (const Slot* slot : live) {
        const auto index = static_cast<uint32_t>(slot - slots_.data());
        out.push_back({IdOf(index), slot->clip, slot->group, slot->gain, slot->loop,
                       slot->position / slot->samples->sampleRate, slot->startedAt});
    }
    return out;
}

// Leaves out untouched when it returns false.
bool HeadlessAudioDevice::FindVoice(AudioVoice voice, VoiceInfo& out) const {
    const Slot* slot = Live(voice);
    if (!slot)
        return false;
    out = {voice,          slot->clip, slot->group,
           slot->gain,     slot->loop, slot->position / slot->samples->sampleRate,
           slot->startedAt};
    return true;
}

} // namespace engine
