#pragma once
#include <vector>

/** The main-filter type table of the synth voice and the multimode filter that runs every
    non-ladder kind (classic cascade, MS-20 style, decimator, crushed low-pass). */
namespace FiltresSynth
{
enum Mode { lowPass = 0, bandPass = 1, highPass = 2, notch = 3, allPass = 4 };

enum Kind { kindLadder = 0, kindClassic = 1, kindMs20 = 2, kindDecimator = 3, kindCrush = 4 };

/** One filter type of the table. */
struct Type
{
    int id;
    const char* category;
    const char* name;
    int kind;
    int mode;
    int poles;
};

/** The 25 types, built once on first use and never changed. Thread: any. */
const std::vector<Type>& types();

/** The type with this id; the first of the table ("Ladder 24") when none has it. Thread: any. */
const Type& type (int id);

/** One channel of the multimode filter. Thread: audio (the owning voice). */
class Multimode
{
public:
    /** Sets the rate (held at 1 Hz or more). Thread: audio or message while stopped. */
    void setSampleRate (double sr) noexcept;
    /** Thread: any. */
    float getSampleRate() const noexcept { return sampleRate; }

    /** Clears every state (not the rate). Thread: audio. */
    void reset() noexcept;

    /** One sample of the given type's kind and mode. Kind 0 (and unknown kinds) pass the input.
        Thread: audio. */
    float process (float input, const Type& type, float cutoffHz, float resonance, float drive) noexcept;

    /** Cascade of state-variable stages for the classic kind with 2, 4 or 6 poles. Thread: audio. */
    float cascade (float input, int mode, int poles, float g, float resonance) noexcept;

private:
    float ms20 (float x, int mode, float f, float resonance, float drive) noexcept;
    float decimate (float x, float f, float resonance) noexcept;
    float crush (float x, float g, float resonance) noexcept;
    void sanitise() noexcept;

    float sampleRate = 44100.0f;
    float ic1[3] {}, ic2[3] {};
    float onePole = 0.0f;
    float s0 = 0.0f, s1 = 0.0f;
    float p0 = 0.0f, p1 = 0.0f;
    float twoG = 0.0f, gMs = 0.0f, kMs = 0.0f;
    float held = 0.0f;
    float decimPhase = 0.0f;
};
} // namespace FiltresSynth
