#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qel
{
namespace
{
constexpr int kCombLength[8] = { 1116, 1188, 1277, 1356, 1139, 1211, 1300, 1379 };
constexpr int kAllpassLength[2] = { 225, 556 };
constexpr int kSixteenths[kShaperDivisions] = { 1, 2, 4, 8, 16, 16, 16, 16, 16, 16 };
constexpr double kTwoPi = 6.283185307179586;

/** Linear interpolation of a ring of power-of-two `size` at a fractional position. */
inline float ringAt (const float* ring, int size, double at) noexcept
{
    const double f = std::floor (at);
    const float frac = (float) (at - f);
    const int i0 = (int) ((int64_t) f & (size - 1));
    const int i1 = (i0 + 1) & (size - 1);
    return ring[i0] + frac * (ring[i1] - ring[i0]);
}
inline float smoothStep (float T, float sr) noexcept { return 1.0f / std::max (1.0f, T * sr); }
} // namespace

EffectSynthShaper::EffectSynthShaper()
    : editor (std::make_shared<ShaperEdit>()), reverb (new EffectSynthReverb()), delay (new EffectSynthDelay())
{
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
    designFilter (1.0f);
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
    grainWindow = std::min (16384, (int) (rate * 0.04f));
    clearLegacyAndFlanger();
    designFilter (1.0f);
}

void EffectSynthShaper::clearLegacyAndFlanger() noexcept
{
    std::fill (legacyLines.get(), legacyLines.get() + 8 * 1380 + 4 * 560, 0.0f);
    std::fill (std::begin (combFilter), std::end (combFilter), 0.0f);
    std::fill (flangerRing.get(), flangerRing.get() + 2 * kFlangerRing, 0.0f);
}

juce::MemoryBlock EffectSynthShaper::getChunk()
{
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
    notePending = true;
    repeatFrozen = false;
}

void EffectSynthShaper::transport() noexcept
{
    if (cur == nullptr) cur = editor->acquire();
    if (cur->noteRestart == 1 && phase[kRpt] >= 0.99999f)
    {
        if (! repeatFrozen)
        {
            repeatStep = -1;
            repeatPos = 0;
            repeatRecorded = 0;
        }
        repeatFrozen = true;
    }
    else
        repeatFrozen = false;
}

void EffectSynthShaper::applyLoad (const ShaperSettings& s) noexcept
{
    notePending = noteAnchored = false;
    if (s.hasDelayState)
        delay->setChunk (s.delayState, (int) sizeof (s.delayState));
    sentDivision = -1;
    reverbStarted = false;
    fltTarget = -1.0f;
}

void EffectSynthShaper::designFilter (float t) noexcept
{
    fltTarget = t;
    const double fc = 30.0 + (0.46 * sampleRate - 30.0) * (double) t * t;
    const double w = kTwoPi * fc / sampleRate;
    const double alpha = std::sin (w) * 0.7071068;
    const double a0 = 1.0 + alpha;
    const double c = std::cos (w);
    flt.b0 = flt.b2 = (float) ((1.0 - c) / 2.0 / a0);
    flt.b1 = (float) ((1.0 - c) / a0);
    flt.a1 = (float) (-2.0 * c / a0);
    flt.a2 = (float) ((1.0 - alpha) / a0);
}

float EffectSynthShaper::stageValue (const ShaperSettings& s, int st, int d, float p) noexcept
{
    if (! s.blockMode[st])
        return EvalShaperCurve (s.stages[st].curves[d], std::clamp (s.stages[st].pointCount[d], 0, kShaperPoints), p);
    const int c = std::clamp (s.blockColumns, 1, kShaperColumns);
    const int k = std::clamp ((int) (p * (float) c), 0, c - 1);
    const float raw = s.blockOn[st][d][k] != 0 ? s.blockValue[st][d][k] : kShaperGateNeutral[st];
    blockSmooth[st] += (raw - blockSmooth[st]) * smoothStep (0.003f, sampleRate);
    return blockSmooth[st];
}

void EffectSynthShaper::legacyReverb (float v, float depth, float& l, float& r) noexcept
{
    const float f = std::clamp (0.72f + 0.26f * v * depth, 0.0f, 0.98f);
    const float u = (l + r) * 0.028f;
    float* lines = legacyLines.get();
    float sum[2] = { 0.0f, 0.0f };
    for (int c = 0; c < 8; ++c)
    {
        float* line = lines + c * 1380;
        const float out = line[combPos[c]];
        combFilter[c] = out * 0.5f + combFilter[c] * 0.5f;
        line[combPos[c]] = u + combFilter[c] * f;
        if (++combPos[c] >= kCombLength[c]) combPos[c] = 0;
        sum[c / 4] += out;
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int a = 0; a < 2; ++a)
        {
            const int idx = ch * 2 + a;
            float* line = lines + 8 * 1380 + idx * 560;
            const float in = sum[ch];
            const float out = line[allpassPos[idx]];
            line[allpassPos[idx]] = in + out * 0.5f;
            sum[ch] = out - in;
            if (++allpassPos[idx] >= kAllpassLength[a]) allpassPos[idx] = 0;
        }
    l = 3.0f * sum[0];
    r = 3.0f * sum[1];
}

void EffectSynthShaper::runStage (const ShaperSettings& s, int st, int d, float v, float p, float depth, double pos,
                                  float bpm, float& l, float& r) noexcept
{
    const float sr = sampleRate;
    switch (st)
    {
        case kVol:
        {
            const float g = 1.0f - depth * (1.0f - v);
            l *= g; r *= g;
            break;
        }
        case kFlt:
        {
            const float t = std::clamp (v * depth + (1.0f - depth), 0.0f, 1.0f);
            if (std::abs (t - fltTarget) >= 0.0005f) designFilter (t);
            float* io[2] = { &l, &r };
            for (int c = 0; c < 2; ++c)
            {
                const float x = *io[c];
                const float y = flt.b0 * x + flt.b1 * flt.x1[c] + flt.b2 * flt.x2[c] - flt.a1 * flt.y1[c] - flt.a2 * flt.y2[c];
                flt.x2[c] = flt.x1[c]; flt.x1[c] = x;
                flt.y2[c] = flt.y1[c]; flt.y1[c] = y;
                *io[c] = y;
            }
            break;
        }
        case kPan:
        {
            const float pp = std::clamp ((v - 0.5f) * 2.0f * depth, -1.0f, 1.0f);
            const float th = (pp * 0.5f + 0.5f) * 1.5707964f;
            const float m = (l + r) * 0.5f;
            l = m * std::cos (th) * 1.41421f;
            r = m * std::sin (th) * 1.41421f;
            break;
        }
        case kPch:
        {
            float* ringL = pitchRing.get();
            float* ringR = ringL + kPitchRing;
            ringL[pitchWrite & (kPitchRing - 1)] = l;
            ringR[pitchWrite & (kPitchRing - 1)] = r;
            ++pitchWrite;
            const double w = (double) pitchWrite;
            const float semis = (v - 0.5f) * 2.0f * depth * 12.0f;
            const double ratio = std::pow (2.0, semis / 12.0);
            const int W = std::clamp (grainWindow, 64, 16384);
            const float k = std::clamp ((std::abs (semis) - 0.05f) / 0.3f, 0.0f, 1.0f);
            if (k <= 0.0f)
            {
                pitchRead = s.pitchBand == 1 ? w - 1024.0 : w - W;
                grainOffset = 0.0;
                break;
            }
            float shL, shR;
            if (s.pitchBand == 1)
            {
                const double distance = w - pitchRead;
                const double room = ratio > 1.0 ? distance - 2.0 : 32764.0 - distance;
                const double rr = room < 4096.0 ? 1.0 + (ratio - 1.0) * std::max (0.0, room / 4096.0) : ratio;
                pitchRead += rr;
                if (w - pitchRead < 2.0) pitchRead = w - 2.0;
                else if (w - pitchRead > 32764.0) pitchRead = w - 32764.0;
                shL = ringAt (ringL, kPitchRing, pitchRead);
                shR = ringAt (ringR, kPitchRing, pitchRead);
            }
            else
            {
                double g = grainOffset + ratio - 1.0;
                g -= std::floor (g / W) * W;
                grainOffset = g;
                double g2 = g + W * 0.5;
                if (g2 >= W) g2 -= W;
                const double base = w - W - 2.0;
                const float w1 = (float) std::pow (std::sin (3.141592653589793 * g / W), 2.0);
                const float w2 = (float) std::pow (std::sin (3.141592653589793 * g2 / W), 2.0);
                shL = w1 * ringAt (ringL, kPitchRing, base + g) + w2 * ringAt (ringL, kPitchRing, base + g2);
                shR = w1 * ringAt (ringR, kPitchRing, base + g) + w2 * ringAt (ringR, kPitchRing, base + g2);
            }
            l += k * (shL - l);
            r += k * (shR - r);
            break;
        }
        case kRvb:
        {
            if (s.legacyReverb) { legacyReverb (v, depth, l, r); break; }
            if (reverbSend.send (std::clamp (v * depth, 0.0f, 1.0f), l, r))
            {
                if (! reverbStarted)
                {
                    if (s.hasReverbState)
                    {
                        reverb->setChunk (s.reverbState, (int) sizeof (s.reverbState));
                        reverb->SetParameterEx (197, 1.0f);
                        reverb->SetParameterEx (198, 0.5f);
                    }
                    reverbStarted = true;
                }
                reverb->SetParameterEx (197, 1.0f);
                reverbSend.run (*reverb, bpm, pos, sr);
            }
            break;
        }
        case kDly:
        {
            if (delaySend.send (std::clamp (v * depth, 0.0f, 1.0f), l, r))
            {
                if (! s.delayFreeTime && d != sentDivision)
                {
                    delay->SetParameterEx (177, (float) (kSixteenths[d] - 1) / 15.0f);
                    sentDivision = d;
                }
                delay->SetParameterEx (184, 1.0f);
                delaySend.run (*delay, bpm, pos, sr);
            }
            break;
        }
        case kFlg:
        {
            float* ringL = flangerRing.get();
            float* ringR = ringL + kFlangerRing;
            const float maxDelay = std::min (0.012f * sr, 4094.0f);
            const float D = std::max (1.0f, v * depth * maxDelay);
            const int w = flangerWrite & (kFlangerRing - 1);
            ringL[w] = l; ringR[w] = r;
            ++flangerWrite;
            const double at = (double) w - D;
            l = (ringAt (ringL, kFlangerRing, at) + l) * 0.7f;
            r = (ringAt (ringR, kFlangerRing, at) + r) * 0.7f;
            break;
        }
        case kRpt:
        {
            if (repeatFrozen) break;
            const int n = std::clamp (s.repeatColumns, 1, kShaperColumns);
            const int k = std::clamp ((int) (p * (float) n), 0, n - 1);
            const int count = s.repeatCounts[d][k];
            if (k != repeatStep)
            {
                const int reps = std::clamp (count, 1, 8);
                const double len = divisionBeats (d) * 60.0 / bpm * sr / n / reps;
                repeatSlice = (int) std::min (len, (double) kLongRing);
                repeatStep = k;
                repeatPos = 0;
                repeatRecorded = 0;
            }
            if (count <= 1 || repeatSlice < 32) { ++repeatPos; break; }
            const int q = repeatPos / repeatSlice, rr = repeatPos % repeatSlice;
            float* bufL = repeatBuf.get();
            float* bufR = bufL + kLongRing;
            if (q == 0)
            {
                bufL[rr] = l; bufR[rr] = r;
                repeatRecorded = rr + 1;
            }
            else if (rr < repeatRecorded) { l = bufL[rr]; r = bufR[rr]; }
            else l = r = 0.0f;
            const float F = std::min ((float) repeatSlice * 0.25f, 0.002f * sr);
            if (F >= 1.0f)
            {
                float g = 1.0f;
                if ((float) rr < F) g = (float) rr / F;
                else if ((float) (repeatSlice - rr) < F) g = std::max (0.0f, (float) (repeatSlice - rr) / F);
                l *= g; r *= g;
            }
            ++repeatPos;
            break;
        }
        case kTap:
        {
            float* ringL = tapeRing.get();
            float* ringR = ringL + kLongRing;
            ringL[tapeWrite & (kLongRing - 1)] = l;
            ringR[tapeWrite & (kLongRing - 1)] = r;
            const float target = std::clamp (1.0f - (1.0f - v) * depth, 0.0f, 1.0f);
            const float t = tapeSpeed <= target ? s.tapeStart : s.tapeStop;
            tapeSpeed += (target - tapeSpeed) * smoothStep (2.0f * t * t + 0.005f, sr);
            tapeRead += tapeSpeed;
            const double written = (double) tapeWrite;
            if (written - tapeRead > 262140.0) tapeRead = written - 262140.0;
            tapeRead = std::min (tapeRead, written);
            const float g = std::min (4.0f * tapeSpeed, 1.0f);
            float yl = ringAt (ringL, kLongRing, tapeRead) * g;
            float yr = ringAt (ringR, kLongRing, tapeRead) * g;
            if (target >= 0.999f && written - tapeRead > 4.0)
            {
                tapeFade = std::min (1.0f, tapeFade + smoothStep (0.03f, sr));
                yl = tapeFade * l + (1.0f - tapeFade) * yl;
                yr = tapeFade * r + (1.0f - tapeFade) * yr;
                if (tapeFade >= 1.0f) { tapeRead = written; tapeFade = 0.0f; }
            }
            else
                tapeFade = 0.0f;
            l = yl; r = yr;
            ++tapeWrite;
            break;
        }
        case kRev:
        {
            float* ringL = reverseRing.get();
            float* ringR = ringL + kLongRing;
            const int w = reverseWrite;
            ringL[w & (kLongRing - 1)] = l;
            ringR[w & (kLongRing - 1)] = r;
            const int L = std::clamp ((int) (divisionBeats (d) * 60.0 / bpm * sr), 64, 131072);
            const int at = (w - 2 * (w % L) - 1) & (kLongRing - 1);
            const float gate = v >= 0.5f ? 1.0f : 0.0f;
            reverseFade += (gate - reverseFade) * smoothStep (0.003f, sr);
            l = reverseFade * ringL[at] + (1.0f - reverseFade) * l;
            r = reverseFade * ringR[at] + (1.0f - reverseFade) * r;
            ++reverseWrite;
            break;
        }
        default: break;
    }
}

void EffectSynthShaper::processReplacing (float** in, float** out, int n, double bpm, double position, float, float)
{
    cur = editor->acquire();
    const ShaperSettings& s = *cur;
    if (s.loadSerial != seenLoad)
    {
        seenLoad = s.loadSerial;
        applyLoad (s);
    }
    if (bpm < 1.0) bpm = 120.0;
    lastBpm = bpm;
    const float depth = knob (0, s.depth), mix = knob (1, s.mix), level = knob (2, s.level);
    const double sr = sampleRate;

    int division[kShaperStages];
    double p[kShaperStages], inc[kShaperStages];
    const bool noteMode = s.noteRestart == 1;
    if (noteMode && notePending)
    {
        noteAnchor = position;
        notePending = false;
        noteAnchored = true;
    }
    for (int st = 0; st < kShaperStages; ++st)
    {
        division[st] = std::clamp (s.stageDivision[st], 0, 9);
        const double rate = (bpm / 60.0) / divisionBeats (division[st]);
        inc[st] = rate / sr;
        if (! noteMode)
        {
            double x = position / sr * rate;
            x -= std::floor (x);
            p[st] = x < 0.0 ? x + 1.0 : x;
        }
        else
        {
            double x = noteAnchored ? (position - noteAnchor) / sr * rate : 1.0;
            x = std::max (0.0, x);
            p[st] = x >= 1.0 ? 0.999999 : x;
        }
    }

    const float gain = 2.0f * level;
    for (int i = 0; i < n; ++i)
    {
        const float dryL = in[0][i], dryR = in[1][i];
        float l = dryL, r = dryR;
        for (int slot = 0; slot < kShaperStages; ++slot)
        {
            const int st = std::clamp (s.stageOrder[slot], 0, 9);
            if (! s.stageEnabled[st]) continue;
            const int d = division[st];
            const float v = st == kRpt ? 0.0f : stageValue (s, st, d, (float) p[st]);
            float yl = l, yr = r;
            runStage (s, st, d, v, (float) p[st], depth, position + i, (float) bpm, yl, yr);
            const float m = s.stageMix[st];
            l = l * (1.0f - m) + yl * m;
            r = r * (1.0f - m) + yr * m;
        }
        const float oL = (dryL * (1.0f - mix) + l * mix) * gain;
        const float oR = (dryR * (1.0f - mix) + r * mix) * gain;
        out[0][i] = oL;
        out[1][i] = oR;
        outLevelL = outLevelL * 0.9997f + std::abs (oL) * 0.0003f;
        outLevelR = outLevelR * 0.9997f + std::abs (oR) * 0.0003f;
        for (int st = 0; st < kShaperStages; ++st)
        {
            p[st] += inc[st];
            if (! noteMode) { if (p[st] >= 1.0) p[st] -= 1.0; }
            else if (p[st] >= 0.999999) p[st] = 0.999999;
        }
    }
    for (int st = 0; st < kShaperStages; ++st)
    {
        phase[st] = (float) p[st];
        editor->setStagePhase (st, phase[st]);
    }
}
} // namespace qel
