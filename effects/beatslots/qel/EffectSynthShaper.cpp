/*
 * Runs audio through a reorderable chain of stages, each driven by a curve or step pattern that
 * follows the song position or the last note. Settings live in the editor's record, and
 * processReplacing uses one published snapshot for the whole block. For each short piece of audio
 * and each stage in the chain, stageValues fills phases and control values, then runStage applies
 * the effect to a copy that is blended back. Two stages can send to an inner reverb and delay,
 * whose last given values are remembered so that later edits go out singly.
 */
#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include "effects/beatslots/qel/ShaperDsp.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qel
{
namespace
{
// Sixteenth notes sent to the delay for each division; from index 4 on the value stays at 16,
// which maps to the parameter value 1.0.
constexpr int kSixteenths[kShaperDivisions] = { 1, 2, 4, 8, 16, 16, 16, 16, 16, 16 };
} // namespace

EffectSynthShaper::EffectSynthShaper()
    : editor (std::make_shared<ShaperEdit>()), reverb (new EffectSynthReverb()), delay (new EffectSynthDelay())
{
    // NaN marks a knob that hasn't been set, so knob falls back to the record's value.
    for (auto& k : knobs) k.store (std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
    for (int s = 0; s < kShaperStages; ++s) blockSmooth[s] = kShaperGateNeutral[s];

    reverb->setSampleRate (sampleRate);
    reverb->SetParameterEx (198, 0.5f);
    reverb->SetParameterEx (199, 0.0f);
    // The RVB stage runs the reverb fully wet (DIR/EFF 1.0) and a loaded state is given that
    // value too: set it here as well, so a state saved and loaded again comes back byte-equal.
    reverb->SetParameterEx (197, 1.0f);
    delay->setSampleRate (sampleRate);
    const std::pair<int, float> delaySetup[] = { { 178, 1.0f }, { 180, 0.0f }, { 181, 1.0f }, { 182, 0.1f }, { 183, 0.55f },
                                                 { 186, 0.0f }, { 184, 1.0f }, { 187, 0.5f }, { 185, 0.5f }, { 179, 0.0f } };
    for (auto [number, value] : delaySetup)
        delay->SetParameterEx (number, value);

    // The record starts with the inner effects' own states, copied only when the sizes match.
    // noteInnerBlocks then marks these values as already given, so followInnerEdits finds no
    // difference to send.
    auto& s = editor->settings();
    const auto delayBlock = delay->getChunk();
    if (delayBlock.getSize() == sizeof (s.delayState))
    {
        std::memcpy (s.delayState, delayBlock.getData(), sizeof (s.delayState));
        s.hasDelayState = true;
    }
    const auto reverbBlock = reverb->getChunk();
    if (reverbBlock.getSize() == sizeof (s.reverbState))
    {
        std::memcpy (s.reverbState, reverbBlock.getData(), sizeof (s.reverbState));
        s.hasReverbState = true;
    }
    editor->publish();
    reverbStarted = true;   // the inner reverb already holds these settings
    noteInnerBlocks (s);
    filter.design (1.0f, sampleRate);
}

EffectSynthShaper::~EffectSynthShaper()
{
    delete delay;
    delete reverb;
}

float EffectSynthShaper::knob (int i, float fallback) const noexcept
{
    const float v = knobs[i].load (std::memory_order_relaxed);
    return std::isnan (v) ? fallback : v;
}

float EffectSynthShaper::getParameter (int number)
{
    const auto& s = editor->settings();
    // Reads back what SetParameterEx accepts: division 4 returns 4/9 = 0.444, and 0.444 * 9.999 =
    // 4.44 truncates to 4 again.
    if (number >= 0 && number < kShaperStages) return (float) s.stageDivision[number] / 9.0f;
    if (number == 10) return knob (0, s.depth);
    if (number == 11) return knob (1, s.mix);
    if (number == 12) return knob (2, s.level);
    return 0.0f;
}

void EffectSynthShaper::getParameterLabel (int, char* text) { text[0] = 0; }
void EffectSynthShaper::getParameterDisplay (int, char* text) { text[0] = 0; }

void EffectSynthShaper::getParameterName (int number, char* text)
{
    static const char* const names[4] = { "Div", "Depth", "Mix", "Level" };
    std::strcpy (text, (number >= 0 && number < 4) ? names[number] : "");
}

void EffectSynthShaper::setSampleRate (float rate)
{
    sampleRate = rate;
    delay->setSampleRate (rate);
    pitch.setSampleRate (rate);
    clearLegacyAndFlanger();
    filter.design (1.0f, sampleRate);
}

void EffectSynthShaper::clearLegacyAndFlanger() noexcept
{
    legacy.clear();
    flanger.clear();
}

juce::MemoryBlock EffectSynthShaper::getChunk()
{
    // Works on a copy, so live knob values are saved without changing the editor's record.
    auto copy = std::make_unique<ShaperSettings> (editor->settings());
    copy->depth = knob (0, copy->depth);
    copy->mix = knob (1, copy->mix);
    copy->level = knob (2, copy->level);
    return ShaperChunk::write (*copy);
}

int EffectSynthShaper::setChunk (const void* data, int size)
{
    if (! ShaperChunk::read (data, size, editor->settings()))
        return 0;
    // Clears earlier knob moves, which would otherwise hide the depth, mix and level just loaded.
    // A failed read returns before this and publishes nothing.
    for (auto& k : knobs) k.store (std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
    editor->publish();
    return 1;
}

void EffectSynthShaper::SetParameterEx (int number, float value)
{
    if (number >= 0 && number < kShaperStages)
        editor->edit ([number, value] (ShaperSettings& s) { s.stageDivision[number] = std::clamp ((int) (value * 9.999f), 0, 9); });
    else if (number >= 10 && number <= 12)
        knobs[number - 10].store (value, std::memory_order_relaxed);
}

void EffectSynthShaper::noteOn() noexcept
{
    // The song position isn't known here; the next processReplacing in note mode takes its block
    // position as the note's start.
    notePending = true;
    repeat.thaw();
}

void EffectSynthShaper::transport() noexcept
{
    if (cur == nullptr) cur = editor->acquire();
    // In note mode a finished pass rests at 0.999999, so a phase this high means RPT has reached
    // its end.
    if (cur->settings.noteRestart == 1 && phase[kRpt] >= 0.99999f)
        repeat.freeze();
    else
        repeat.thaw();
}

void EffectSynthShaper::applyLoad (const ShaperSettings& s) noexcept
{
    notePending = noteAnchored = false;
    if (s.hasDelayState)
        delay->setChunk (s.delayState, (int) sizeof (s.delayState));
    // followInnerEdits runs right after this and compares against these values, so the delay isn't
    // sent its block a second time. The reverb instead takes its whole block when runStage next
    // starts it.
    for (int k = 0; k < kDelayFloats; ++k)
        delayApplied[k] = chunkFloat (s.delayState, k);
    sentDivision = -1;
    reverbStarted = false;
    filter.forget();
}

void EffectSynthShaper::noteInnerBlocks (const ShaperSettings& s) noexcept
{
    for (int k = 0; k < kReverbFloats; ++k)
        reverbApplied[k] = chunkFloat (s.reverbState, k);
    for (int k = 0; k < kDelayFloats; ++k)
        delayApplied[k] = chunkFloat (s.delayState, k);
}

void EffectSynthShaper::followInnerEdits (const ShaperSettings& s) noexcept
{
    // An editor changes an inner effect's parameter in the record's block; only the values that
    // differ from what the inner effect was last given are sent. Before the reverb has started
    // it takes its whole block when it does.
    if (reverbStarted && s.hasReverbState)
        for (int k = 0; k < kReverbFloats; ++k)
            if (const float v = chunkFloat (s.reverbState, k); v != reverbApplied[k])
            {
                reverbApplied[k] = v;
                reverb->SetParameterEx (EffectSynthReverb::kFirst + k, v);
            }
    if (s.hasDelayState)
        for (int k = 0; k < kDelayFloats; ++k)
            if (const float v = chunkFloat (s.delayState, k); v != delayApplied[k])
            {
                delayApplied[k] = v;
                delay->SetParameterEx (EffectSynthDelay::kFirst + k, v);
            }
}

void EffectSynthShaper::stageValues (const ShaperSnapshot& snap, StageRun& run, bool noteMode, int n) noexcept
{
    const ShaperSettings& s = snap.settings;
    const int st = run.stage, d = run.division;
    double p = run.p;
    const double inc = run.inc;
    for (int i = 0; i < n; ++i)
    {
        run.phase[i] = (float) p;
        p += inc;
        // Free-running phases wrap to the start, while note mode stops just short of 1 and stays
        // there until another note.
        if (! noteMode) { if (p >= 1.0) p -= 1.0; }
        else if (p >= 0.999999) p = 0.999999;
    }
    run.p = p;
    if (st == kRpt)
        return;   // RPT plays its steps by the phase alone
    if (s.blockMode[st])
    {
        const int c = std::clamp (s.blockColumns, 1, kShaperColumns);
        const float k = smoothStep (0.003f, sampleRate);
        float smooth = blockSmooth[st];
        for (int i = 0; i < n; ++i)
        {
            // Rounding a phase such as 0.99999999 to float gives 1.0, which would pick column c;
            // the clamp keeps it in the last one. With 16 columns, phase 0.4 gives 6.4 and so
            // column 6.
            const int col = std::clamp ((int) (run.phase[i] * (float) c), 0, c - 1);
            const float raw = s.blockOn[st][d][col] != 0 ? s.blockValue[st][d][col] : kShaperGateNeutral[st];
            // Softens the jump between columns. The state is kept per stage, so it carries on
            // across pieces and blocks.
            smooth += (raw - smooth) * k;
            run.value[i] = smooth;
        }
        blockSmooth[st] = smooth;
    }
    else if (referenceCurves)
    {
        const ShaperPt* points = s.stages[st].curves[d];
        const int count = std::clamp (s.stages[st].pointCount[d], 0, kShaperPoints);
        for (int i = 0; i < n; ++i)
            run.value[i] = EvalShaperCurve (points, count, run.phase[i]);
    }
    else
    {
        // The snapshot's table is of the stage's division when it was published, which is `d`.
        const ShaperCurveTable& table = snap.curves[st];
        for (int i = 0; i < n; ++i)
            run.value[i] = table.valueAt ((double) run.phase[i]);
    }
}

void EffectSynthShaper::runStage (const ShaperSettings& s, const StageRun& run, float depth, double pos, float bpm,
                                  int n, float* L, float* R) noexcept
{
    const float sr = sampleRate;
    const int d = run.division;
    const float* value = run.value;
    switch (run.stage)
    {
        case kVol:
            for (int i = 0; i < n; ++i)
            {
                // Depth scales the distance from unity gain: value 0.2 at depth 0.5 gives 0.6.
                const float g = 1.0f - depth * (1.0f - value[i]);
                L[i] *= g; R[i] *= g;
            }
            break;
        case kFlt:
            filter.run (value, n, depth, sr, L, R);
            break;
        case kPan:
            for (int i = 0; i < n; ++i)
            {
                // Constant-power pan of the two channels' average. Value 0.5 or depth 0 gives an
                // angle of pi/4 and a gain of about 1 on both sides; value 0 at depth 1 puts
                // everything on the left at 1.414.
                const float pp = std::clamp ((value[i] - 0.5f) * 2.0f * depth, -1.0f, 1.0f);
                const float th = (pp * 0.5f + 0.5f) * 1.5707964f;
                const float m = (L[i] + R[i]) * 0.5f;
                L[i] = m * std::cos (th) * 1.41421f;
                R[i] = m * std::sin (th) * 1.41421f;
            }
            break;
        case kPch:
            pitch.run (L, R, value, n, depth, s.pitchBand);
            break;
        case kRvb:
            if (s.legacyReverb)
            {
                legacy.run (value, depth, L, R, n);
                break;
            }
            for (int i = 0; i < n; ++i)
            {
                const float v = value[i];
                if (reverbSend.send (std::clamp (v * depth, 0.0f, 1.0f), L[i], R[i]))
                {
                    // The saved block is held back until the first send. It may carry other values
                    // for 197 and 198, so both are set again after it.
                    if (! reverbStarted)
                    {
                        if (s.hasReverbState)
                        {
                            reverb->setChunk (s.reverbState, (int) sizeof (s.reverbState));
                            for (int k = 0; k < kReverbFloats; ++k)
                                reverbApplied[k] = chunkFloat (s.reverbState, k);
                            reverb->SetParameterEx (197, 1.0f);
                            reverb->SetParameterEx (198, 0.5f);
                        }
                        reverbStarted = true;
                    }
                    // followInnerEdits may have passed on another value for 197 from the record,
                    // so full wet is restored before each run. The delay's 184 is reset in the
                    // same way below.
                    reverb->SetParameterEx (197, 1.0f);
                    reverbSend.run (*reverb, bpm, pos + i, sr);
                }
            }
            break;
        case kDly:
            for (int i = 0; i < n; ++i)
                if (delaySend.send (std::clamp (value[i] * depth, 0.0f, 1.0f), L[i], R[i]))
                {
                    if (s.delayFreeTime)
                        sentDivision = -1;   // the division is sent again once the time follows it
                    else if (d != sentDivision)
                    {
                        // Maps 1 to 16 sixteenths onto 0 to 1: division 2 is 4 sixteenths, or 3/15
                        // = 0.2. Remembering sentDivision avoids sending an unchanged value.
                        delay->SetParameterEx (177, (float) (kSixteenths[d] - 1) / 15.0f);
                        sentDivision = d;
                    }
                    delay->SetParameterEx (184, 1.0f);
                    delaySend.run (*delay, bpm, pos + i, sr);
                }
            break;
        case kFlg:
            flanger.run (value, n, depth, sr, L, R);
            break;
        case kRpt:
            repeat.run (s, d, run.phase, n, bpm, sr, L, R);
            break;
        case kTap:
            tape.run (L, R, value, n, depth, s.tapeStart, s.tapeStop, sr);
            break;
        case kRev:
            reverse.run (value, d, n, bpm, sr, L, R);
            break;
        default: break;
    }
}

void EffectSynthShaper::processReplacing (float** in, float** out, int n, double bpm, double position, float, float)
{
    cur = editor->acquire();
    const ShaperSnapshot& snap = *cur;
    const ShaperSettings& s = snap.settings;
    // A load must be applied first, so that followInnerEdits compares against the block the delay
    // has just taken.
    if (s.loadSerial != seenLoad)
    {
        seenLoad = s.loadSerial;
        applyLoad (s);
    }
    followInnerEdits (s);
    if (bpm < 1.0) bpm = 120.0;
    lastBpm = bpm;
    const float depth = knob (0, s.depth), mix = knob (1, s.mix), level = knob (2, s.level);
    const double sr = sampleRate;

    const bool noteMode = s.noteRestart == 1;
    if (noteMode && notePending)
    {
        // A note takes effect at the start of a block, not at its exact sample.
        noteAnchor = position;
        notePending = false;
        noteAnchored = true;
    }
    int division[kShaperStages];
    double p[kShaperStages], inc[kShaperStages];
    for (int st = 0; st < kShaperStages; ++st)
    {
        division[st] = std::clamp (s.stageDivision[st], 0, 9);
        const double rate = (bpm / 60.0) / divisionBeats (division[st]);
        inc[st] = rate / sr;
        if (! noteMode)
        {
            // Phase is taken afresh from the song position in each block, so it follows jumps and
            // gathers no error. At 120 bpm with a one-beat division the rate is 2 Hz, and 0.75 s
            // gives 1.5, hence phase 0.5. Floor also handles negative positions: -0.25 becomes
            // 0.75.
            double x = position / sr * rate;
            x -= std::floor (x);
            p[st] = x < 0.0 ? x + 1.0 : x;
        }
        else
        {
            // Before the first note the stage rests at its end, and a position before the anchor
            // counts as the start.
            double x = noteAnchored ? (position - noteAnchor) / sr * rate : 1.0;
            x = std::max (0.0, x);
            p[st] = x >= 1.0 ? 0.999999 : x;
        }
    }

    // The chain in order, each stage once (at its first place, should the order repeat one).
    int chain[kShaperStages], links = 0;
    bool placed[kShaperStages] = {};
    for (int slot = 0; slot < kShaperStages; ++slot)
    {
        const int st = std::clamp (s.stageOrder[slot], 0, 9);
        if (s.stageEnabled[st] && ! placed[st]) chain[links++] = st;
        placed[st] = true;
    }

    // Level 0.5 is unity gain.
    const float gain = 2.0f * level;
    float L[kChunk], R[kChunk], yl[kChunk], yr[kChunk];
    StageRun run;
    for (int done = 0; done < n; done += kChunk)
    {
        const int m = std::min (kChunk, n - done);
        std::memcpy (L, in[0] + done, sizeof (float) * (size_t) m);
        std::memcpy (R, in[1] + done, sizeof (float) * (size_t) m);
        for (int link = 0; link < links; ++link)
        {
            const int st = chain[link];
            run.stage = st;
            run.division = division[st];
            run.p = p[st];
            run.inc = inc[st];
            stageValues (snap, run, noteMode, m);
            // Saved per stage, because run is reused by the next link and the next piece must
            // carry on from here.
            p[st] = run.p;
            std::memcpy (yl, L, sizeof (float) * (size_t) m);
            std::memcpy (yr, R, sizeof (float) * (size_t) m);
            runStage (s, run, depth, position + done, (float) bpm, m, yl, yr);
            const float mx = s.stageMix[st];
            for (int i = 0; i < m; ++i)
            {
                // A stageMix of 0 leaves the piece unchanged, yet the stage's effect has still run
                // and kept its state moving.
                L[i] = L[i] * (1.0f - mx) + yl[i] * mx;
                R[i] = R[i] * (1.0f - mx) + yr[i] * mx;
            }
        }
        for (int i = 0; i < m; ++i)
        {
            // The dry part is read from in before out is written at the same index, so processing
            // in place works.
            const float oL = (in[0][done + i] * (1.0f - mix) + L[i] * mix) * gain;
            const float oR = (in[1][done + i] * (1.0f - mix) + R[i] * mix) * gain;
            out[0][done + i] = oL;
            out[1][done + i] = oR;
            outLevelL = outLevelL * 0.9997f + std::abs (oL) * 0.0003f;
            outLevelR = outLevelR * 0.9997f + std::abs (oR) * 0.0003f;
        }
    }
    // Stages outside the chain move on by the whole block.
    for (int st = 0; st < kShaperStages; ++st)
    {
        if (! placed[st] || ! s.stageEnabled[st])
        {
            // Stages in the chain have already advanced in stageValues. In free mode floor removes
            // several whole cycles at once; note mode stops at 0.999999, as it does there.
            double x = p[st] + inc[st] * (double) std::max (0, n);
            if (! noteMode) x -= std::floor (x);
            else x = std::min (x, 0.999999);
            p[st] = x;
        }
        phase[st] = (float) p[st];
        editor->setStagePhase (st, phase[st]);
    }
}
} // namespace qel
