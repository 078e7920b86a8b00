#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Guitar Amp (type 42): input high-pass, voicing (0 "Normal", 1 "Bright", 2 "Hot"), a tanh preamp
    (two stages for "Hot") with level compensation, a DC blocker, a bass/mid/treble tone stack, a
    spring reverb of two dispersive feedback loops and a six-section cabinet (0 "Off", 1 "Open",
    2 "Closed"). The spring's loops (37.3 ms left, 43.1 ms right) live in the first samples of the
    slot's shared delay lines, the memory of Delay and Quick Delay: switching a slot to or from the
    amp clears exactly those samples and the amp's filters. Thread: see FxEffect. */
class FxGuitarAmp final : public FxEffect
{
public:
    static constexpr const char* voiceNames[3] = { "Normal", "Bright", "Hot" };
    static constexpr const char* cabinetNames[3] = { "Off", "Open", "Closed" };

    /** Works on the slot's shared delay lines. Thread: message. */
    explicit FxGuitarAmp (FxSharedState& s) : shared (s) {}
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;
    void typeChanged (int fromType, int toType) noexcept override;

    /** The unit itself, in place (mix is the wet share). Thread: audio. */
    void run (float* left, float* right, int n, bool stereo, int voice, float drive, float bassDb, float midDb,
              float trebleDb, int cabinet, float spring, float outputDb, float mix) noexcept;

    /** Preamp gain and level compensation target for a voice and drive 0..10. Thread: any. */
    static float preampGain (int voice, float drive) noexcept;
    static float compensation (int voice, float drive) noexcept;
    /** Length of the left (0) or right (1) spring loop at a rate. Thread: any. */
    static int loopLength (int side, double sampleRate) noexcept;
    /** Level factor after a cabinet. Thread: any. */
    static float cabinetLevel (int cabinet) noexcept { return cabinet == 1 ? 1.18f : 1.0f; }

private:
    struct Channel
    {
        Biquad inputHp, voicing, interStage, bass, mid, treble, cab[6];
        float dcIn = 0.0f, dcOut = 0.0f;
        float ap[16] {};
        float springHpIn = 0.0f, springHpOut = 0.0f, springLp = 0.0f, outLp = 0.0f, outHpIn = 0.0f, outHpOut = 0.0f;
        float* line = nullptr;
        int loop = 0, write = 0;
        /** Filters and states to zero; the loop's samples of the line too when `lineWritten`. */
        void clear (bool lineWritten) noexcept;
    };
    /** Filters and states to zero, and the loops' samples of the lines when `lines`. */
    void clearState (bool lines) noexcept;
    void designVoice (int voice) noexcept;
    void designCabinet (int cabinet) noexcept;
    float channel (Channel& c, float x, int voice, float W) noexcept;

    FxSharedState& shared;
    double sampleRate = 44100.0;
    Channel ch[2];
    int lastVoice = -1, lastCabinet = -1;
    float lastBass = -999.0f, lastMid = -999.0f, lastTreble = -999.0f;
    float springSmooth = 0.0f, gainSmooth = 1.0f, compSmooth = 1.0f;
    bool smoothed = false;
    float dcR = 0.0f, smoothK = 0.0f;
    float cHp250 = 0.0f, cLp4000 = 0.0f, cLp4500 = 0.0f, cHp60 = 0.0f;
};
