#include "engine/audio/openal/OpenALAudioDevice.h"

#include "engine/audio/VorbisStream.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define MELODEX_QUIET_ALSA 1
#endif

namespace engine {
namespace {

#if MELODEX_QUIET_ALSA
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// openal-soft and the ALSA library it loads print their own lines to stderr when there is no sound
// card ("ALSA lib pcm.c:...: Unknown PCM default", "AL lib: (EE) ..."), ahead of the one warning
// the factory gives. They are turned off before the first device opens, unless the user asked for
// OpenAL's log (ALSOFT_LOGLEVEL set, other than 0): then both libraries speak as they always do.
void QuietenAudioLibraries() {
    static const bool done = [] {
        const char* level = std::getenv("ALSOFT_LOGLEVEL");
        if (level && std::string_view(level) != "0")
            return true;
        setenv("ALSOFT_LOGLEVEL", "0", 0); // read when OpenAL first initialises
#if MELODEX_QUIET_ALSA
        // The ALSA library is the one openal-soft itself loads (same soname), so the handler holds
        // for it; it stays loaded for the run. No ALSA on the machine: nothing to quieten.
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            using SetHandler = int (*)(Handler);
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(IgnoreAlsaError);
        }
#endif
        return true;
    }();
    (void)done;
}

} // namespace

// A sound kept encoded plays from a queue of kQueueLength buffers of kChunkFrames each (about
// 0.7 s at 44.1 kHz), decoded on the main loop: each Update refills the buffers played since.
constexpr int kQueueLength = 8;
constexpr std::size_t kChunkFrames = 4096;

struct OpenALAudioDevice::Impl {
    struct Voice {
        uint32_t generation = 0;
        bool live = false;
        bool silent = false; // an empty clip: no OpenAL source, plays as silence
        bool loop = false;
        ALuint source = 0;
        std::shared_ptr<const AudioSamples> samples;
        // Streamed (samples kept encoded): the decoder, the voice's own buffers, and in queue order
        // (a ring from queueHead) the frames each queued buffer holds.
        std::unique_ptr<VorbisStream> stream;
        std::array<ALuint, kQueueLength> buffers{};
        std::array<std::size_t, kQueueLength> queuedFrames{};
        int queueHead = 0, queueCount = 0;
        uint64_t headFrame = 0; // where in the sound the oldest queued buffer starts
        bool drained = false;   // the decoder gave its last frame (a voice that does not loop)
        std::string clip;       // for the warning of a sound that cannot be decoded further
    };
    struct Buffer {
        const AudioSamples* key;
        std::weak_ptr<const AudioSamples> owner; // expired once no clip or voice holds the samples
        ALuint id;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::vector<Voice> voices;
    std::vector<uint32_t> freeVoices;
    std::vector<ALuint> idleSources;
    std::vector<Buffer> buffers;
    std::vector<int16_t> scratch; // one chunk of decoded sound on its way into a buffer
    bool warnedNoSources = false;

    ~Impl() {
        for (Voice& v : voices)
            if (v.live && !v.silent) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                if (v.stream)
                    alDeleteBuffers(kQueueLength, v.buffers.data());
                idleSources.push_back(v.source);
            }
        if (!idleSources.empty())
            alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
        for (const Buffer& b : buffers)
            alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    Voice* Live(AudioVoice id) {
        if (id.IsEmpty() || id.index > voices.size())
            return nullptr;
        Voice& v = voices[id.index - 1];
        return v.live && v.generation == id.generation ? &v : nullptr;
    }

    ALuint BufferFor(const std::shared_ptr<const AudioSamples>& samples) {
        for (Buffer& b : buffers)
            if (b.key == samples.get() && !b.owner.expired())
                return b.id;
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        const ALenum format = samples->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, samples->data.data(),
                     static_cast<ALsizei>(samples->data.size() * sizeof(int16_t)), samples->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers.push_back({samples.get(), samples, id});
        return id;
    }

    ALuint AcquireSource() {
        if (!idleSources.empty()) {
            const ALuint s = idleSources.back();
            idleSources.pop_back();
            return s;
        }
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        // Not positioned: heard as is, whatever the listener does.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        return s;
    }

    void Free(uint32_t index) {
        Voice& v = voices[index];
        if (!v.silent) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            if (v.stream)
                alDeleteBuffers(kQueueLength, v.buffers.data());
            idleSources.push_back(v.source);
        }
        v = Voice{v.generation + 1};
        freeVoices.push_back(index);
    }

    bool SourcePlaying(const Voice& v) const {
        if (v.silent)
            return true;
        if (v.stream)
            return v.queueCount > 0; // between two buffers a starved source may stand still
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Streaming. One chunk of the sound into `scratch`, from where the decoder stands; a voice that
    // loops goes on from the start when the end comes within the chunk.
    std::size_t DecodeChunk(Voice& v) {
        const auto channels = static_cast<std::size_t>(v.samples->channels);
        scratch.resize(kChunkFrames * channels);
        std::size_t frames = v.stream->Read(scratch.data(), kChunkFrames);
        while (frames < kChunkFrames && v.loop && v.stream->GetError().empty() && v.stream->Seek(0)) {
            const std::size_t more =
                v.stream->Read(scratch.data() + frames * channels, kChunkFrames - frames);
            if (more == 0)
                break;
            frames += more;
        }
        return frames;
    }

    bool QueueChunk(Voice& v, ALuint buffer) {
        const std::size_t frames = DecodeChunk(v);
        if (frames == 0) {
            v.drained = true;
            if (!v.stream->GetError().empty())
                Log::Warning("Sound \"" + v.clip + "\" stops early: it " + v.stream->GetError());
            return false;
        }
        const ALenum format = v.samples->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(
            buffer, format, scratch.data(),
            static_cast<ALsizei>(frames * static_cast<std::size_t>(v.samples->channels) * sizeof(int16_t)),
            v.samples->sampleRate);
        alSourceQueueBuffers(v.source, 1, &buffer);
        v.queuedFrames[static_cast<std::size_t>((v.queueHead + v.queueCount) % kQueueLength)] = frames;
        ++v.queueCount;
        return true;
    }

    // Fills the whole queue from `frame` on and plays it.
    void StartStream(Voice& v, uint64_t frame) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (frame != v.stream->GetPosition() && !v.stream->Seek(frame))
            frame = v.stream->Seek(0) ? 0 : v.stream->GetPosition();
        v.headFrame = frame;
        v.queueHead = 0;
        v.queueCount = 0;
        v.drained = false;
        for (ALuint buffer : v.buffers)
            if (!QueueChunk(v, buffer))
                break;
        if (v.queueCount > 0)
            alSourcePlay(v.source);
    }

    bool StartStreamed(Voice& voice, const AudioVoiceDesc& desc) {
        std::string error;
        voice.stream = VorbisStream::Open(desc.samples->encoded, error);
        if (!voice.stream) {
            Log::Warning("Sound \"" + std::string(desc.clipName) + "\" cannot be played: it " + error);
            return false;
        }
        const ALuint source = AcquireSource();
        alGetError();
        if (source)
            alGenBuffers(kQueueLength, voice.buffers.data());
        if (!source || alGetError() != AL_NO_ERROR) {
            if (source)
                idleSources.push_back(source);
            if (!warnedNoSources) {
                warnedNoSources = true;
                Log::Warning("OpenAL has no room for \"" + std::string(desc.clipName) +
                             "\": too many sounds at once; some will not be heard");
            }
            return false;
        }
        voice.source = source;
        voice.clip.assign(desc.clipName);
        alSourcei(source, AL_BUFFER, 0);
        alSourcei(source, AL_LOOPING, AL_FALSE); // the queue loops, not the source
        alSourcef(source, AL_GAIN, std::max(0.0f, desc.gain));
        const double start =
            desc.startTime > 0.0 && desc.startTime < desc.samples->Length() ? desc.startTime : 0.0;
        StartStream(voice, static_cast<uint64_t>(start * desc.samples->sampleRate));
        return true;
    }

    // The buffers played since the last call go back into the queue with the next chunks; a source
    // that ran dry while the game was busy starts again.
    void PumpStream(Voice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && v.queueCount > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(v.source, 1, &buffer);
            v.headFrame += v.queuedFrames[static_cast<std::size_t>(v.queueHead)];
            const std::size_t length = v.samples->FrameCount();
            if (v.loop && length > 0)
                v.headFrame %= length;
            v.queueHead = (v.queueHead + 1) % kQueueLength;
            --v.queueCount;
            if (!v.drained)
                QueueChunk(v, buffer);
        }
        if (v.queueCount == 0)
            return;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(v.source);
    }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(const std::string& deviceName,
                                                           std::string& error) {
    QuietenAudioLibraries();
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "no default output device" : "no output device of that name";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "its context cannot be created";
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = name ? name : "OpenAL";
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALAudioDevice::~OpenALAudioDevice() = default;

std::string_view OpenALAudioDevice::GetName() const {
    return impl_->name;
}

AudioVoice OpenALAudioDevice::Start(const AudioVoiceDesc& desc) {
    if (!desc.samples)
        return {};
    Impl::Voice voice;
    voice.live = true;
    voice.loop = desc.loop;
    voice.samples = desc.samples;
    voice.silent = desc.samples->FrameCount() == 0;
    if (!voice.silent && desc.samples->IsEncoded()) {
        if (!impl_->StartStreamed(voice, desc))
            return {};
    } else if (!voice.silent) {
        const ALuint buffer = impl_->BufferFor(desc.samples);
        const ALuint source = buffer ? impl_->AcquireSource() : 0;
        if (!source) {
            if (!impl_->warnedNoSources) {
                impl_->warnedNoSources = true;
                Log::Warning("OpenAL has no room for \"" + std::string(desc.clipName) +
                             "\": too many sounds at once; some will not be heard");
            }
            return {};
        }
        voice.source = source;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, desc.loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, std::max(0.0f, desc.gain));
        if (desc.startTime > 0.0 && desc.startTime < desc.samples->Length())
            alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(desc.startTime));
        alSourcePlay(source);
    }
    uint32_t index;
    if (!impl_->freeVoices.empty()) {
        index = impl_->freeVoices.back();
        impl_->freeVoices.pop_back();
    } else {
        index = static_cast<uint32_t>(impl_->voices.size());
        impl_->voices.emplace_back();
    }
    voice.generation = impl_->voices[index].generation;
    impl_->voices[index] = std::move(voice);
    return {index + 1, impl_->voices[index].generation};
}

void OpenALAudioDevice::Stop(AudioVoice id) {
    if (impl_->Live(id))
        impl_->Free(id.index - 1);
}

bool OpenALAudioDevice::IsPlaying(AudioVoice id) const {
    const Impl::Voice* v = impl_->Live(id);
    return v && impl_->SourcePlaying(*v);
}

void OpenALAudioDevice::SetGain(AudioVoice id, float gain) {
    if (Impl::Voice* v = impl_->Live(id); v && !v->silent)
        alSourcef(v->source, AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioDevice::SetLoop(AudioVoice id, bool loop) {
    if (Impl::Voice* v = impl_->Live(id)) {
        v->loop = loop;
        if (!v->silent && !v->stream)
            alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

double OpenALAudioDevice::GetTime(AudioVoice id) const {
    const Impl::Voice* v = impl_->Live(id);
    if (!v || v->silent || !impl_->SourcePlaying(*v))
        return 0.0;
    if (v->stream) {
        ALint offset = 0; // frames into the queue's oldest buffer
        alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
        const std::size_t length = v->samples->FrameCount();
        uint64_t frame = v->headFrame + static_cast<uint64_t>(std::max(offset, 0));
        if (length > 0)
            frame %= length;
        return static_cast<double>(frame) / v->samples->sampleRate;
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioDevice::SetTime(AudioVoice id, double seconds) {
    if (Impl::Voice* v = impl_->Live(id); v && !v->silent)
        if (seconds >= 0.0 && seconds < v->samples->Length()) {
            if (v->stream)
                impl_->StartStream(*v, static_cast<uint64_t>(seconds * v->samples->sampleRate));
            else
                alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
        }
}

void OpenALAudioDevice::Update(double) {
    for (uint32_t i = 0; i < impl_->voices.size(); ++i) {
        Impl::Voice& v = impl_->voices[i];
        if (v.live && v.stream)
            impl_->PumpStream(v);
        // A silent voice that does not loop has played out by the frame after it started.
        if (v.live && (v.silent ? !v.loop : !impl_->SourcePlaying(v)))
            impl_->Free(i);
    }
    auto& buffers = impl_->buffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->owner.expired()) {
            alDeleteBuffers(1, &it->id);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

int OpenALAudioDevice::GetBufferCount() const {
    return static_cast<int>(impl_->buffers.size());
}

} // namespace engine
