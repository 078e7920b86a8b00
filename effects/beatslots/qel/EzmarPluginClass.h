#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

/** The plug-in-style effect family behind the beat-slot effects: numbered parameters with texts,
    a float sample rate, state chunks and a replacing process call, plus the small laws several
    effects share (control tick, split mix, level, cut coefficient, tempo period, LFO shape).

    Only the operations the program calls are declared. Each instance is driven by one thread at a
    time; nothing here locks or reports errors. Thread: construction on the message thread
    (allocates every buffer); the rest on the thread that owns the instance. */
namespace qel
{
float chunkFloat (const void* data, int index) noexcept;

/** Bytes of the text buffers that getParameterDisplay writes into. */
constexpr int kTextBytes = 256;

/** The operations of the family. Parameter numbers start at a class-specific base. */
class EzmarPluginMethod
{
public:
    virtual ~EzmarPluginMethod() = default;

    /** The stored normalised value of a parameter; 0 for a number outside the class's range. */
    virtual float getParameter (int number) { juce::ignoreUnused (number); return 0.0f; }
    /** Writes a short hint ("b", "x" or "|choice|choice") or an empty string. */
    virtual void getParameterLabel (int number, char* text) { juce::ignoreUnused (number); text[0] = 0; }
    /** Writes the display text of the stored value (empty for an unknown number). */
    virtual void getParameterDisplay (int number, char* text) { juce::ignoreUnused (number); text[0] = 0; }
    /** Writes the parameter's name; most classes leave the text untouched. */
    virtual void getParameterName (int number, char* text) { juce::ignoreUnused (number, text); }
    /** Stores the rate (most classes recompute only when it differs). */
    virtual void setSampleRate (float rate) { juce::ignoreUnused (rate); }
    /** The class's state as consecutive little-endian 32-bit floats (empty when it keeps none). */
    virtual juce::MemoryBlock getChunk() { return {}; }
    /** Loads a chunk of an accepted size and returns 1; any other size returns 0, nothing changed. */
    virtual int setChunk (const void* data, int size) { juce::ignoreUnused (data, size); return 0; }
    /** Stores a normalised value (not clamped); an unknown number is ignored. */
    virtual void SetParameterEx (int number, float value) { juce::ignoreUnused (number, value); }
    /** Processes n frames; inputs and outputs may be the same arrays and both channels the same
        array. Every frame's two inputs are read before the frame is written. */
    virtual void processReplacing (float** in, float** out, int n, double bpm, double position,
                                   float unused, float rate)
    {
        juce::ignoreUnused (in, out, n, bpm, position, unused, rate);
    }
};

/** The base of every effect class: the output followers and `Vider` (clear the audio memory). */
class EzmarPluginClass : public EzmarPluginMethod
{
public:
    /** Clears delay lines and filter memories (parameters untouched). */
    virtual void Vider() {}

    int32_t meterOn = 1;
    float outLevelL = 0.0f, outLevelR = 0.0f;

protected:
    /** The value of parameter `number` among `count` stored in number order from `first`; 0
        outside them. */
    static float storedParameter (const float* values, int first, int count, int number) noexcept
    {
        const int i = number - first;
        return (i >= 0 && i < count) ? values[i] : 0.0f;
    }

    /** A chunk of exactly `count` floats, passed to SetParameterEx from `first` in order; returns
        1, or 0 (nothing changed) for another size. */
    int setChunkInOrder (const void* data, int size, int first, int count)
    {
        if (data == nullptr || size != count * 4) return 0;
        for (int i = 0; i < count; ++i)
            SetParameterEx (first + i, chunkFloat (data, i));
        return 1;
    }

    /** The output followers: a peak that decays by 0.99995 per frame while above 0.00001. */
    void followOutput (float yl, float yr) noexcept
    {
        if (meterOn == 0) return;
        follow (outLevelL, std::abs (yl));
        follow (outLevelR, std::abs (yr));
    }
    static void follow (float& level, float a) noexcept
    {
        if (a > level) level = a;
        else if (level > 0.00001f) level *= 0.99995f;
    }
};

/** Zeroed floats from calloc: a large block comes as untouched zero pages, so an effect with
    seconds of memory is built without writing it. Throws std::bad_alloc as `new` would. */
struct ZeroedFloats
{
    explicit ZeroedFloats (size_t count) : block (static_cast<float*> (std::calloc (count, sizeof (float))))
    {
        if (block == nullptr) throw std::bad_alloc();
    }
    float* get() const noexcept { return block.get(); }

private:
    struct Free { void operator() (float* p) const noexcept { std::free (p); } };
    std::unique_ptr<float, Free> block;
};

/** The control update runs once every 16 frames: tick() is true on the 16th call. */
struct ControlTick
{
    int counter = 0;
    bool tick() noexcept
    {
        if (counter < 15) { ++counter; return false; }
        counter = 0;
        return true;
    }
};

/** A pair that glides 1 % toward its target at each control update. */
inline void glide (float& value, float target, float amount = 0.01f) noexcept { value += (target - value) * amount; }

/** Dry and wet gains of a mix value: both 1 at 0.5, (1, 0) at 0, (0, 1) at 1. */
struct MixPair { float dry = 1.0f, wet = 1.0f; };
MixPair splitMix (float m) noexcept;


/** Both gains of a pair 1 % toward a target pair. */
inline void glide (MixPair& pair, MixPair target) noexcept
{
    glide (pair.dry, target.dry);
    glide (pair.wet, target.wet);
}

/** 2^(5L - 2.5): 1 at 0.5, about +15 dB at 1 and -15 dB at 0. */
float levelGain (float level) noexcept;

/** Pole g = exp(-2 pi f / rate) of a one-pole at f = 10 x 2000^v Hz; the pair used is (1 - g, g). */
float cutCoefficient (float v, float rate) noexcept;
/** The frequency 10 x 2000^v in hertz. */
double cutFrequency (float v) noexcept;

/** Two-state storage: the truncation of v + 0.2 (1 from 0.8 up). */
inline float switchValue (float v) noexcept { return (float) (int) (v + 0.2f); }

/** Samples of b beats at a tempo (bpm below 1 counts as 1), at least 8. */
int tempoPeriod (double rate, double bpm, double beats) noexcept;

/** Sine below 0.33, triangle (+1 at phase 0) below 0.66, square from there. */
float lfoShape (float phase, float shape) noexcept;

/** snprintf into a display buffer of kTextBytes. */
void writeText (char* text, const char* format, ...);

/** A chunk of `count` floats, little-endian. */
juce::MemoryBlock chunkOf (const float* values, int count);
/** Float `index` of a little-endian chunk. */
float chunkFloat (const void* data, int index) noexcept;
} // namespace qel
