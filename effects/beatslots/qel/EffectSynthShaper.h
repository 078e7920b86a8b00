#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "effects/beatslots/qel/ShaperEdit.h"
#include "effects/beatslots/qel/ShaperFilterStage.h"
#include "effects/beatslots/qel/ShaperFlangerStage.h"
#include "effects/beatslots/qel/ShaperLegacyReverb.h"
#include "effects/beatslots/qel/ShaperPitchStage.h"
#include "effects/beatslots/qel/ShaperRepeatStage.h"
#include "effects/beatslots/qel/ShaperReverseStage.h"
#include "effects/beatslots/qel/ShaperTapeStage.h"
#include <atomic>
#include <cstring>
#include <memory>

namespace qel
{
class EffectSynthDelay;
class EffectSynthReverb;

/** The Shaper: ten tempo-synced stages (VOL, FLT, PAN, PCH, RVB, DLY, FLG, RPT, TAP, REV), each
    driven by a curve or a step grid per division, run in a chosen order with a per-stage mix, a
    global depth, dry/wet mix and output level (2 x level, 0.5 is unity).

    The user state lives in a shared ShaperEdit: the message thread edits and publishes whole
    records, the audio thread takes the newest at the top of each block. The three knob values
    (depth, mix, level: parameters 10..12) come from the slot on the audio thread and override the
    record's while set. Every delay line is allocated when built (several MiB).
    A block runs in chunks of kChunk samples, stage after stage through each chunk; every stage
    keeps its own state, so this is the chain run sample by sample, without a branch per sample.
    Curves are read from the tables the snapshot brought (within 1e-4 of EvalShaperCurve).
    A stage that the order names twice runs once, at its first place.
    Thread: construction, setChunk, getChunk and parameters 0..9 on the message thread;
    processReplacing, parameters 10..12 and the note and transport hooks on the audio thread. */
class EffectSynthShaper final : public EzmarPluginClass
{
public:
    static constexpr int kInnerBlock = 32;
    /** Samples processed stage by stage at a time. */
    static constexpr int kChunk = 256;

    EffectSynthShaper();
    ~EffectSynthShaper() override;

    float getParameter (int number) override;
    void getParameterLabel (int number, char* text) override;
    void getParameterDisplay (int number, char* text) override;
    void getParameterName (int number, char* text) override;
    void setSampleRate (float rate) override;
    /** The version-14 record of the message thread's settings (knob values included). */
    juce::MemoryBlock getChunk() override;
    /** Reads a record of version 5..14 into the settings and publishes them; 1, or 0 unchanged. */
    int setChunk (const void* data, int size) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;

    /** The shared editing side. */
    const std::shared_ptr<ShaperEdit>& edit() const noexcept { return editor; }
    EffectSynthReverb* innerReverb() const noexcept { return reverb; }
    EffectSynthDelay* innerDelay() const noexcept { return delay; }

    /** A note started: curves in note mode restart at the next block; the RPT freeze ends. Thread: audio. */
    void noteOn() noexcept;
    /** Every block before noteOn and processReplacing: freezes RPT once its one-shot cycle ended. Thread: audio. */
    void transport() noexcept;

    float stagePhase (int stage) const noexcept { return phase[stage]; }
    bool isRepeatFrozen() const noexcept { return repeat.isFrozen(); }

    /** Evaluates every curve with EvalShaperCurve at every sample instead of from the snapshot's
        tables: the reference the tables are measured against. Thread: before processing. */
    void setReferenceCurves (bool on) noexcept { referenceCurves = on; }

private:
    /** The send of the RVB and DLY stages: 32-sample blocks through an inner effect, heard one
        block late. */
    struct InnerSend
    {
        float in[2][kInnerBlock] {}, out[2][kInnerBlock] {};
        int index = 0;
        /** Adds e x the last block's output to (l, r) and stores (l, r) first; true once a block is full. */
        bool send (float e, float& l, float& r) noexcept
        {
            in[0][index] = l; in[1][index] = r;
            l += e * out[0][index];
            r += e * out[1][index];
            return ++index >= kInnerBlock;
        }
        /** Runs the full block through the effect into `out`. */
        void run (EzmarPluginClass& fx, double bpm, double pos, float sr) noexcept
        {
            float* io[2] = { in[0], in[1] };
            fx.processReplacing (io, io, kInnerBlock, bpm, pos, 1.0f, sr);
            std::memcpy (out, in, sizeof (out));
            index = 0;
        }
    };

    /** One stage's run through a chunk of n samples: its phase at each sample, from p on (p is
        left after the chunk), and its curve or step-grid value there. */
    struct StageRun
    {
        int stage, division;
        double p, inc;
        float phase[kChunk], value[kChunk];
    };

    static constexpr int kReverbFloats = 8, kDelayFloats = 12;

    void applyLoad (const ShaperSettings& s) noexcept;
    /** The record's inner blocks as what the inner effects hold now. */
    void noteInnerBlocks (const ShaperSettings& s) noexcept;
    /** Sends the inner parameters an edit changed in the record's blocks. Thread: audio. */
    void followInnerEdits (const ShaperSettings& s) noexcept;
    void stageValues (const ShaperSnapshot& snap, StageRun& run, bool noteMode, int n) noexcept;
    /** Runs one stage's processor over n samples of (l, r) in place. */
    void runStage (const ShaperSettings& s, const StageRun& run, float depth, double pos, float bpm,
                   int n, float* l, float* r) noexcept;
    void clearLegacyAndFlanger() noexcept;
    float knob (int i, float fallback) const noexcept;

    std::shared_ptr<ShaperEdit> editor;
    EffectSynthReverb* reverb = nullptr;
    EffectSynthDelay* delay = nullptr;
    const ShaperSnapshot* cur = nullptr;
    bool referenceCurves = false;
    uint32_t seenLoad = 0;
    std::atomic<float> knobs[3];

    float sampleRate = 44100.0f;
    double lastBpm = 120.0;
    float phase[kShaperStages] {};
    float blockSmooth[kShaperStages] {};
    bool notePending = false, noteAnchored = false;
    double noteAnchor = 0.0;

    ShaperFilterStage filter;
    ShaperPitchStage pitch;
    // RVB
    InnerSend reverbSend;
    bool reverbStarted = false;
    ShaperLegacyReverb legacy;
    float reverbApplied[kReverbFloats] {};
    float delayApplied[kDelayFloats] {};
    // DLY
    InnerSend delaySend;
    int sentDivision = -1;
    ShaperFlangerStage flanger;
    ShaperRepeatStage repeat;
    ShaperTapeStage tape;
    ShaperReverseStage reverse;

};
} // namespace qel
