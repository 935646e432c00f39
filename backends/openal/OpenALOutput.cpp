/*
 * Turns the engine's buffer and voice calls into OpenAL calls on one device and context. Open()
 * builds both with standard error muted, and the returned object owns them until its destructor
 * runs. Buffer and voice ids are the AL names themselves, with 0 reserved for a failed creation.
 * No call passes the context along: they all act on the one Open() made current.
 */
#include "backends/openal/OpenALOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define KESTREL_QUIET_AL_OPEN 1
#endif

namespace kestrel {

namespace {

// While alive, standard error goes nowhere: probing for a device makes the library and the
// sound system below it print a page of errors when there is none, and the game reports that
// case itself in one line.
class QuietStderr {
public:
    QuietStderr() {
#ifdef KESTREL_QUIET_AL_OPEN
        // Leaves both members at their defaults, so the destructor has nothing to undo.
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;  // someone wants the details
        // Read once when the library starts; unset again afterwards so children do not inherit it.
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        setLogLevel_ = true;
        // Pushes out text already buffered, so that it reaches the real stream before the
        // descriptor is swapped.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0) {
            if (null >= 0) ::close(null);
            return;
        }
        ::dup2(null, STDERR_FILENO);
        ::close(null);
#endif
    }
    ~QuietStderr() {
#ifdef KESTREL_QUIET_AL_OPEN
        if (setLogLevel_) ::unsetenv("ALSOFT_LOGLEVEL");
        // When only /dev/null failed to open, saved_ is still valid; the lines below then put the
        // same stream back and close the duplicate.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
    bool setLogLevel_ = false;
};

void ApplyParams(ALuint source, const AudioOutput::VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

std::unique_ptr<OpenALOutput> OpenALOutput::Open() {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
        if (device != nullptr) context = alcCreateContext(device, nullptr);
        // A context that cannot be made current is dropped here, so the check after the block
        // handles both context failures by closing the device.
        if (context != nullptr && alcMakeContextCurrent(context) != ALC_TRUE) {
            alcDestroyContext(context);
            context = nullptr;
        }
    }
    if (device == nullptr) return nullptr;
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Sounds are not positional: every voice plays at the listener at full level.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenALOutput>(new OpenALOutput(device, context));
}

OpenALOutput::~OpenALOutput() {
    // The order matters: a context should not be destroyed while current, and a device cannot be
    // closed while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioOutput::BufferId OpenALOutput::CreateBuffer(const AudioClip& clip) {
    if (clip.sampleCount() == 0) return 0;
    const std::vector<std::int16_t> pcm = clip.ToPcm16();
    const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
    // The size is passed as a signed 32-bit ALsizei, so a larger count would turn negative in the
    // cast. The limit allows 1,073,741,823 samples of two bytes.
    if (bytes > static_cast<std::size_t>(0x7fffffff)) return 0;
    // OpenAL keeps the first error until it is read. Reading it here stops an older failure from
    // being blamed on alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(bytes), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenALOutput::DeleteBuffer(BufferId buffer) {
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

AudioOutput::VoiceId OpenALOutput::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    // Makes the position an offset from the listener, so zero stays at the listener wherever that
    // is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

void OpenALOutput::DeleteVoice(VoiceId voice) {
    ALuint id = voice;
    alSourceStop(id);
    // Releases the buffer, since OpenAL refuses to delete one that a source still holds.
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
}

void OpenALOutput::Start(VoiceId voice, BufferId buffer, const VoiceParams& params, float offsetSeconds) {
    // A playing or paused source rejects a new buffer, so a reused voice has to stop first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyParams(voice, params);
    // Set after the buffer is attached, because the offset refers to that buffer. A negative value
    // such as -0.2 starts at 0.
    alSourcef(voice, AL_SEC_OFFSET, offsetSeconds > 0.0f ? offsetSeconds : 0.0f);
    alSourcePlay(voice);
}

void OpenALOutput::SetParams(VoiceId voice, const VoiceParams& params) { ApplyParams(voice, params); }

void OpenALOutput::Stop(VoiceId voice) { alSourceStop(voice); }

void OpenALOutput::Pause(VoiceId voice) { alSourcePause(voice); }

void OpenALOutput::Resume(VoiceId voice) {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // alSourcePlay would restart a playing source from the beginning and replay a finished one, so
    // only a paused voice is touched.
    if (state == AL_PAUSED) alSourcePlay(voice);
}

bool OpenALOutput::IsActive(VoiceId voice) {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Paused counts as active, which keeps a paused voice distinct from one that has finished or
    // was stopped.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALOutput::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace kestrel
