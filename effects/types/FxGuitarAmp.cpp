/*
 * Models a guitar amplifier: input high-pass, voicing, one or two biased tanh stages, DC removal,
 * tone controls, a spring reverb loop and a cabinet filter chain. process gathers its targets from
 * several parameter records and hands them to run, which redesigns changed filters, smooths the
 * gains per sample and calls channel for each side it processes. The spring loops live in the
 * slot's shared delay lines, so prepare must attach them before they can sound, and typeChanged
 * clears them when the slot moves to or from this type.
 */
#include "effects/types/FxGuitarAmp.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/slotparams/FxEqParams.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/slotparams/FxMultibandParams.h"
#include "effects/slotparams/FxReverbParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/FxMath.h"
#include "effects/FxSlotType.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Decaying filter states would otherwise sink into denormal floats, which are slow on many
// processors. NaN passes through, since the comparison is false for it, and is left to the finite
// check in run.
inline float flush (float v) noexcept { return std::abs (v) < 1.0e-20f ? 0.0f : v; }

/** One sample through a section, storing tiny states as zero. */
inline float runSection (Biquad& s, float x) noexcept
{
    const float y = flush (s.process (x));
    // Overwritten so that the flushed output, not the raw one, feeds the recursion.
    s.y1 = y;
    s.x1 = flush (s.x1);
    return y;
}
} // namespace

int FxGuitarAmp::loopLength (int side, double rate) noexcept
{
    // The sides get different lengths so their echoes do not coincide: at 48 kHz, 1790 samples for
    // side 0 and 2068 for side 1.
    return std::clamp ((int) ((side == 0 ? 0.0373 : 0.0431) * rate), 2, FxSharedState::delayLength);
}

float FxGuitarAmp::preampGain (int voice, float drive) noexcept
{
    // Over drive 0..10, voice 2 covers 12 to 48 dB and the other voices 0 to 30 dB.
    return voice == 2 ? std::pow (10.0f, (3.6f * drive + 12.0f) / 20.0f) : std::pow (10.0f, 3.0f * drive / 20.0f);
}

// Sends a constant 0.1 through the same curves as channel, without the filters, and returns the
// gain that brings it back to 0.1. Voice 0 at drive 0 gives z = 0.0971 and a gain of about 1.03.
// Change the curves here and in channel together, or loudness will shift with drive.
float FxGuitarAmp::compensation (int voice, float drive) noexcept
{
    const float W = preampGain (voice, drive);
    float z = std::tanh (0.1f * W + 0.12f) - std::tanh (0.12f);
    if (voice == 2)
        z = std::tanh (4.0f * z - 0.1f) + std::tanh (0.1f);
    return 0.1f / z;
}

void FxGuitarAmp::Channel::clear (bool lineWritten) noexcept
{
    for (auto* s : { &inputHp, &voicing, &interStage, &bass, &mid, &treble })
        s->clearState();
    for (auto& s : cab) s.clearState();
    dcIn = dcOut = 0.0f;
    std::fill (std::begin (ap), std::end (ap), 0.0f);
    springHpIn = springHpOut = springLp = outLp = outHpIn = outHpOut = 0.0f;
    write = 0;
    // The write position wraps at `loop`, so clearing that many samples covers all that channel
    // can read.
    if (lineWritten && line != nullptr && loop > 0)
        std::memset (line, 0, sizeof (float) * (size_t) loop);
}

void FxGuitarAmp::prepare (double rate, int)
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    // Corner frequencies are held below Nyquist, half the rate, so that low rates still get a
    // usable design.
    const float top = (float) (0.45 * sampleRate);
    float* lines[2] = { shared.delayL.get(), shared.delayR.get() };
    for (int s = 0; s < 2; ++s)
    {
        auto& c = ch[s];
        c.line = lines[s];
        c.loop = loopLength (s, sampleRate);
        c.inputHp.setHP (std::min (40.0f, top), 0.707f, sampleRate);
        c.interStage.setLP (std::min (6500.0f, top), 0.707f, sampleRate);
        for (auto* f : { &c.voicing, &c.bass, &c.mid, &c.treble })
            f->setPassThrough();
        for (auto& f : c.cab) f.setPassThrough();
    }
    dcR = (float) std::exp (-fxmath::twoPi * 20.0 / sampleRate);
    // A time constant of 10 ms: at 48 kHz each sample closes about 0.0021 of the remaining
    // distance to the target.
    smoothK = (float) (1.0 - std::exp (-1.0 / (0.01 * sampleRate)));
    cHp250 = (float) std::exp (-fxmath::twoPi * 250.0 / sampleRate);
    cLp4000 = (float) (1.0 - std::exp (-fxmath::twoPi * 4000.0 / sampleRate));
    cLp4500 = (float) (1.0 - std::exp (-fxmath::twoPi * 4500.0 / sampleRate));
    cHp60 = (float) std::exp (-fxmath::twoPi * 60.0 / sampleRate);
    // No clamped setting can take these values, so the next run designs every adjustable filter
    // for the new rate.
    lastVoice = lastCabinet = -1;
    lastBass = lastMid = lastTreble = -999.0f;
    smoothed = false;
}

void FxGuitarAmp::reset() noexcept
{
    // Lines no effect has written since they were mapped or last cleared whole are still zero: a
    // slot built and never played touches none of their pages.
    clearState (shared.delayTouched);
}

void FxGuitarAmp::clearState (bool lines) noexcept
{
    ch[0].clear (lines);
    ch[1].clear (lines);
    // Makes the next run start at its targets instead of gliding from old values.
    smoothed = false;
}

void FxGuitarAmp::typeChanged (int fromType, int toType) noexcept
{
    // Other effects use the same lines: the amp must not play their contents as spring sound, nor
    // leave its own tail behind for them.
    if (fromType == (int) FxSlotType::GuitarAmp || toType == (int) FxSlotType::GuitarAmp)
        clearState (true);
}

void FxGuitarAmp::designVoice (int voice) noexcept
{
    const float top = (float) (0.45 * sampleRate);
    for (auto& c : ch)
    {
        if (voice == 1) c.voicing.setHighShelf (std::min (2500.0f, top), 6.0f, sampleRate);
        else if (voice == 2) c.voicing.setPeak (std::min (900.0f, top), 0.7f, 6.0f, sampleRate);
        else c.voicing.setPassThrough();
    }
}

void FxGuitarAmp::designCabinet (int cabinet) noexcept
{
    const float top = (float) (0.45 * sampleRate);
    auto lim = [top] (float f) { return std::min (f, top); };
    for (auto& c : ch)
    {
        auto* s = c.cab;
        // channel runs the whole chain for any cabinet but 0, so sections a cabinet does not set
        // must be transparent; cabinet 2 sets five of the six.
        for (int i = 0; i < 6; ++i) s[i].setPassThrough();
        if (cabinet == 1)
        {
            s[0].setHP (lim (85.0f), 0.8f, sampleRate);
            s[1].setPeak (lim (140.0f), 2.0f, 3.0f, sampleRate);
            s[2].setPeak (lim (450.0f), 1.2f, -3.5f, sampleRate);
            s[3].setPeak (lim (1900.0f), 1.8f, 4.5f, sampleRate);
            s[4].setLP (lim (5200.0f), 0.9f, sampleRate);
            s[5].setLP (lim (5200.0f), 0.6f, sampleRate);
        }
        else if (cabinet == 2)
        {
            s[0].setHP (lim (65.0f), 1.1f, sampleRate);
            s[1].setPeak (lim (110.0f), 1.0f, 3.0f, sampleRate);
            s[2].setPeak (lim (2400.0f), 1.2f, 2.0f, sampleRate);
            s[3].setLP (lim (4500.0f), 0.707f, sampleRate);
            s[4].setLP (lim (4500.0f), 0.6f, sampleRate);
        }
    }
}

void FxGuitarAmp::process (FxBlockContext& b) noexcept
{
    const auto& drv = b.part<FxDriveParams>();
    const auto& eq = b.part<FxEqParams>();
    const auto& flt = b.part<FxFilterParams>();
    const auto& mb = b.part<FxMultibandParams>();
    const auto& rv = b.part<FxReverbParams>();
    const auto& mods = b.part<FxSlotModRecords>();
    constexpr auto r = std::memory_order_relaxed;
    // Fields are borrowed from other records: junoMode selects the voice and filtMode, below, the
    // cabinet, each clamped to 0..2.
    const int voice = fxmath::clampi (mb.junoMode.load (r), 0, 2);
    const float drive = 10.0f * b.smoothParam (0, fxmath::clampf (drv.distDrive.load (r) + b.evalKnob (0), 0.0f, 10.0f) / 10.0f);
    // smoothParam is given a value scaled to 0..1 and its result is scaled back: 0 dB goes in as
    // 18 / 36 = 0.5 and, once settled, returns as 36 * 0.5 - 18 = 0. Both scalings must use the
    // same range.
    const float bass = 36.0f * b.smoothParam (1, (fxmath::clampf (eq.eqLowGain.load (r) + b.evalKnob (1), -18.0f, 18.0f) + 18.0f) / 36.0f) - 18.0f;
    const float mid = 24.0f * b.smoothParam (2, (fxmath::clampf (eq.eqMidGain.load (r) + b.evalKnob (2), -12.0f, 12.0f) + 12.0f) / 24.0f) - 12.0f;
    const float treble = 36.0f * b.smoothParam (3, (fxmath::clampf (eq.eqHighGain.load (r) + b.evalKnob (3), -18.0f, 18.0f) + 18.0f) / 36.0f) - 18.0f;
    const int cabinet = fxmath::clampi (flt.filtMode.load (r), 0, 2);
    const float spring = fxmath::clampf (rv.revRoom.load (r) + b.evalMod (mods.rcFollowMod), 0.0f, 1.0f);
    const float outDb = fxmath::clampf (mb.mbOutGain.load (r) + b.evalMod (mods.rcGainMod), -20.0f, 20.0f);
    shared.delayTouched = true;
    run (b.left, b.right, b.n, b.stereo, voice, drive, bass, mid, treble, cabinet, spring, outDb, b.wet);
}

// Runs one sample of one side; W is the linear preamp gain. The smoothed gains and lastCabinet are
// read as members, so run must update them first.
float FxGuitarAmp::channel (Channel& c, float x, int voice, float W) noexcept
{
    static const float t012 = std::tanh (0.12f), t01 = std::tanh (0.1f);
    const float a = runSection (c.inputHp, x);
    const float v = runSection (c.voicing, a);
    // The 0.12 bias makes the clipping asymmetric; subtracting its tanh keeps silence at zero.
    float p = std::tanh (W * v + 0.12f) - t012;
    if (voice == 2)
        p = std::tanh (4.0f * runSection (c.interStage, p) - 0.1f) + t01;
    p *= compSmooth;
    // Asymmetric clipping shifts the signal's mean, so a 20 Hz high-pass removes that offset
    // before the tone filters.
    const float o = flush (dcR * (c.dcOut + p - c.dcIn));
    c.dcIn = p;
    c.dcOut = o;
    const float t = runSection (c.treble, runSection (c.mid, runSection (c.bass, o)));

    float springOut = 0.0f;
    if (c.line != nullptr && c.loop > 0)
    {
        // The spring amount scales what enters the loop, not what leaves it, so turning it to 0
        // lets the tail ring out.
        const float in = springSmooth * t;
        c.springHpOut = flush (cHp250 * (c.springHpOut + in - c.springHpIn));
        c.springHpIn = in;
        c.springLp = flush (c.springLp + (c.springHpOut - c.springLp) * cLp4000);
        // Read before this position is overwritten below, which makes the delay exactly `loop`
        // samples.
        float u = c.line[c.write];
        for (float& s : c.ap)
        {
            // Each stage is a first-order all-pass: it shifts frequencies in time by different
            // amounts but keeps their level, so the echo smears without gaining energy.
            const float y = s - 0.75f * u;
            s = flush (u + 0.75f * y);
            u = y;
        }
        c.outLp = flush (c.outLp + (u - c.outLp) * cLp4500);
        c.outHpOut = flush (cHp60 * (c.outHpOut + c.outLp - c.outHpIn));
        c.outHpIn = c.outLp;
        // The filters in the loop do not amplify, so the factor 0.88 makes each pass quieter than
        // the last.
        c.line[c.write] = flush (0.88f * c.outHpOut + c.springLp);
        if (++c.write >= c.loop) c.write = 0;
        springOut = c.outHpOut;
    }
    float j = t + 1.4f * springOut;
    if (lastCabinet != 0)
    {
        for (auto& s : c.cab) j = runSection (s, j);
        j *= cabinetLevel (lastCabinet);
    }
    return j;
}

void FxGuitarAmp::run (float* left, float* right, int n, bool stereo, int voice, float drive, float bassDb, float midDb,
                       float trebleDb, int cabinet, float spring, float outputDb, float mix) noexcept
{
    if (n <= 0 || left == nullptr)
        return;
    // Designs come before the sample loop and run just on a change.
    if (voice != lastVoice) { designVoice (voice); lastVoice = voice; }
    if (cabinet != lastCabinet) { designCabinet (cabinet); lastCabinet = cabinet; }
    if (bassDb != lastBass)
    {
        for (auto& c : ch) c.bass.setLowShelf (120.0f, bassDb, sampleRate);
        lastBass = bassDb;
    }
    if (midDb != lastMid)
    {
        for (auto& c : ch) c.mid.setPeak (650.0f, 0.9f, midDb, sampleRate);
        lastMid = midDb;
    }
    if (trebleDb != lastTreble)
    {
        for (auto& c : ch) c.treble.setHighShelf (std::min (3000.0f, (float) (0.45 * sampleRate)), trebleDb, sampleRate);
        lastTreble = trebleDb;
    }
    const float W = preampGain (voice, drive);
    const float compTarget = compensation (voice, drive);
    const float gainTarget = std::pow (10.0f, outputDb / 20.0f);
    if (! smoothed)
    {
        springSmooth = spring;
        gainSmooth = gainTarget;
        compSmooth = compTarget;
        smoothed = true;
    }
    const bool doRight = right != nullptr && stereo;
    for (int i = 0; i < n; ++i)
    {
        springSmooth += (spring - springSmooth) * smoothK;
        gainSmooth += (gainTarget - gainSmooth) * smoothK;
        compSmooth += (compTarget - compSmooth) * smoothK;
        const float xL = left[i];
        const float outL = xL * (1.0f - mix) + channel (ch[0], xL, voice, W) * gainSmooth * mix;
        float outR = outL;
        float xR = 0.0f;
        if (doRight)
        {
            xR = right[i];
            outR = xR * (1.0f - mix) + channel (ch[1], xR, voice, W) * gainSmooth * mix;
        }
        // Both sides are tested before either is stored, so one non-finite value leaves both
        // inputs in place and clears both channels, which stops it from circulating in the filters
        // and the loop.
        if (std::isfinite (outL) && std::isfinite (outR))
        {
            left[i] = outL;
            if (doRight) right[i] = outR;
        }
        else
        {
            clearState (true);   // the dry input stays for this sample
        }
        // Placed after the check so that the right output matches the left whether the sample was
        // processed or left dry.
        if (right != nullptr && ! doRight)
            right[i] = left[i];
    }
}
