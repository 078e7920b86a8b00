/*
 * Runs one side of the reverb: input filters, pre-delay, optional taps and diffuser make the early
 * signal, which feeds a bank of parallel feedback lines whose sum is the late signal. Process
 * mixes dry, early and late by their gains. SetParameter takes values already scaled by ScaleParam
 * and either passes them on or recomputes the settings that depend on several parameters, through
 * UpdateLines and UpdatePostDiffusion. Those two share the stored parameters, the seeds and
 * seedMix, so a change to any of these has to rerun whichever of them reads it.
 */
#include "effects/cloudseed/ReverbChannel.h"
#include <cmath>
#include <cstring>

namespace Cloudseed
{
namespace
{
// -20 dB gives 0.1 and 0 dB gives 1; the -30 dB floor is cut to true silence instead of 0.03.
float levelGain (double db) noexcept { return db <= -30.0 ? 0.0f : (float) std::pow (10.0, db / 20.0); }
} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// That order decides which phases each part draws from p, and samplerate has to come before the
// diffuser and lines that are built with it.
ReverbChannel::ReverbChannel (int sampleRate, ChannelLR side, PhaseSource& p, RingPool& pool) noexcept
    : samplerate (sampleRate > 0 ? sampleRate : 48000),
      preDelay (p.next(), pool),
      multitap (pool),
      diffuser (samplerate, p, pool),
      lines { DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool),
              DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool),
              DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool),
              DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool), DelayLine (samplerate, p, pool) },
      channelLr (side),
      tempBuffer (pool.take (maxBlock)), earlyOutBuffer (pool.take (maxBlock)),
      lineOutBuffer (pool.take (maxBlock)), inputCopy (pool.take (maxBlock))
{
    preDelay.modAmount = 0.0;
    preDelay.modRate = 0.0;
    // The rates go in before the cutoffs, because setCutoff computes its coefficients from the
    // filter's own rate. At 32000 Hz the 20000 Hz cutoff is held at 0.499 * 32000 = 15968 Hz.
    highPass.sampleRate = samplerate;
    lowPass.sampleRate = samplerate;
    highPass.setCutoff (20.0f);
    lowPass.setCutoff (20000.0f);
    diffuser.SetInterpolationEnabled (true);
}

void ReverbChannel::SetParameter (int index, double value) noexcept
{
    if (index < 0 || index >= Count)
        return;
    // Stored before the switch, because UpdateLines reads its inputs from this array and not from
    // the argument.
    parameters[index] = value;
    const bool on = value >= 0.5;
    switch (index)
    {
        case LateInterpolation:
            for (auto& l : lines) l.diffuser.SetInterpolationEnabled (on);
            break;
        case InputHighPassOn:
            highPassEnabled = on;
            // Drops the memory left from the last time the filter ran, which would otherwise leak
            // into the new signal.
            if (on) highPass.clear();
            break;
        case InputLowPassOn:
            lowPassEnabled = on;
            if (on) lowPass.clear();
            break;
        case InputCrossMix: inputMix = (float) value; break;
        case InputHighPassHz: highPass.setCutoff ((float) value); break;
        case InputLowPassHz: lowPass.setCutoff ((float) value); break;
        case DryDb: dryOut = levelGain (value); break;
        case EarlyDb: earlyOut = levelGain (value); break;
        case LateDb: lineOut = levelGain (value); break;
        case TapsOn:
            // Cleared only on a real change, so sending the same switch value again does not cut
            // off sounding taps.
            if (on != multitapEnabled) multitap.ClearBuffers();
            multitapEnabled = on;
            break;
        case TapCount: multitap.SetTapCount ((int) value); break;
        case TapDecay: multitap.SetTapDecay ((float) value); break;
        case PreDelayMs: preDelay.SetTarget (ms2Samples (value)); break;
        case TapLengthMs: multitap.SetTapLength (ms2Samples (value)); break;
        case EarlyDiffusionOn:
            if (on != diffuserEnabled) diffuser.ClearBuffers();
            diffuserEnabled = on;
            break;
        case EarlyStages: diffuser.Stages = (int) value; break;
        case EarlyDelayMs: diffuser.SetDelay (ms2Samples (value)); break;
        case EarlyModDepthMs:
            // Depths of 0.5 ms or less run unmodulated here, whereas the lines' diffusers modulate
            // at any depth above 0.
            diffuser.SetModulationEnabled (value > 0.5);
            diffuser.SetModAmount (value / 1000.0 * samplerate);
            break;
        case EarlyFeedback: diffuser.SetFeedback ((float) value); break;
        case EarlyModRateHz: diffuser.SetModRate ((float) value); break;
        case LateTapAfterFilters:
            for (auto& l : lines) l.lateStageTap = on;
            break;
        // Kept as given; Process limits it to 1..maxLineCount.
        case LineCount: lineCount = (int) value; break;
        case LateDiffusionOn:
        {
            bool changed = false;
            for (auto& l : lines)
            {
                // The old flag has to be compared before it is overwritten; one differing line is
                // enough to clear the diffusers of all.
                changed = changed || l.diffuserEnabled != on;
                l.diffuserEnabled = on;
            }
            if (changed)
                for (auto& l : lines) l.diffuser.ClearBuffers();
            break;
        }
        case LateStages:
            for (auto& l : lines) l.diffuser.Stages = (int) value;
            break;
        case LateDelayMs:
            for (auto& l : lines) l.diffuser.SetDelay (ms2Samples (value));
            break;
        case LateFeedback:
            for (auto& l : lines) l.diffuser.SetFeedback ((float) value);
            break;
        case LineDelayMs: case LineModDepthMs: case LateModDepthMs: case LineDecaySeconds:
        case LineModRateHz: case LateModRateHz:
            // Depth, rate, delay and feedback of a line are derived together, so a change to one
            // input recomputes the whole set.
            UpdateLines();
            break;
        case LowShelfOn:
            for (auto& l : lines) l.lowShelfEnabled = on;
            break;
        case HighShelfOn:
            for (auto& l : lines) l.highShelfEnabled = on;
            break;
        case LineLowPassOn:
            for (auto& l : lines) l.cutoffEnabled = on;
            break;
        case LowShelfHz:
            for (auto& l : lines) { l.lowShelf.frequency = (float) value; l.lowShelf.Update(); }
            break;
        case HighShelfHz:
            for (auto& l : lines) { l.highShelf.frequency = (float) value; l.highShelf.Update(); }
            break;
        case LineLowPassHz:
            for (auto& l : lines) l.lowPass.setCutoff ((float) value);
            break;
        case LowShelfDb:
            for (auto& l : lines) { l.lowShelf.gainDB = (float) value; l.lowShelf.Update(); }
            break;
        case HighShelfDb:
            for (auto& l : lines) { l.highShelf.gainDB = (float) value; l.highShelf.Update(); }
            break;
        case SeedMix:
            // The sides move from opposite ends towards the middle. At 0 the left uses only the
            // complement's values and the right only the seed's; at 0.3 they mix at 0.85 and 0.15;
            // at 1 both sit at 0.5 and draw identical values.
            seedMix = channelLr == ChannelLR::Left ? 1.0f - (float) value * 0.5f : (float) value * 0.5f;
            multitap.SetSeedMix (seedMix);
            diffuser.SetSeedMix (seedMix);
            UpdateLines();
            UpdatePostDiffusion();
            break;
        case TapSeed: multitap.SetSeed ((int) value); break;
        case EarlySeed: diffuser.SetSeed ((int64_t) value); break;
        case LineSeed:
            delayLineSeed = (int) value;
            UpdateLines();
            break;
        case LateSeed:
            postDiffusionSeed = (int) value;
            UpdatePostDiffusion();
            break;
        default: break;
    }
}

// Sets up all maxLineCount lines, not just those in use, so raising the line count later finds the
// added ones ready.
void ReverbChannel::UpdateLines() noexcept
{
    const double lineDelaySamples = (double) ms2Samples (parameters[LineDelayMs]);
    const double lineModDepth = parameters[LineModDepthMs] / 1000.0 * samplerate;
    const double lineModRate = parameters[LineModRateHz];
    const double lateModDepth = parameters[LateModDepthMs] / 1000.0 * samplerate;
    const float lateModRate = (float) parameters[LateModRateHz];
    // The decay is a divisor below, and a negative one would push the feedback above 1; 0.05 s is
    // also the shortest ScaleParam gives.
    const double decay = parameters[LineDecaySeconds] > 0.0 ? parameters[LineDecaySeconds] : 0.05;

    // Three runs of maxLineCount values: depths first, then rates, then delays. Changing
    // maxLineCount shifts the later runs and so changes the sound of a given seed.
    RandomBuffer::Generate ((uint64_t) (int64_t) delayLineSeed, maxLineCount * 3, seedMix, lineRandom);
    for (int j = 0; j < maxLineCount; ++j)
    {
        auto& line = lines[j];
        const double depth = (lineRandom[j] * 0.3 + 0.7) * lineModDepth;
        const double rate = (lineRandom[maxLineCount + j] * 0.3 + 0.7) * lineModRate / samplerate;
        // Spreads the lines over 0.5 to 1.5 times the set delay, so their echoes do not coincide:
        // 4800 samples with a random value of 0.25 gives 3600.
        double delay = (lineRandom[2 * maxLineCount + j] + 0.5) * lineDelaySamples;
        // Keeps the delay longer than the depth it is swung by, even after the truncation to int
        // below.
        if (delay < depth + 2.0) delay = depth + 2.0;
        line.delay.modAmount = depth;
        line.delay.modRate = rate;
        line.delay.SetTarget ((int) delay);
        // Chosen so that repeated passes through the delay lose 60 dB in `decay` seconds. It needs
        // the delay as limited above: 3600 samples at 48000 Hz and 1 s give 10^-0.225, about 0.6.
        line.feedback = (float) std::pow (10.0, -3.0 * delay / (decay * samplerate));

        line.diffuser.SetModulationEnabled (lateModDepth > 0.0);
        line.diffuser.SetModAmount (lateModDepth);
        line.diffuser.SetModRate (lateModRate);
    }
}

void ReverbChannel::UpdatePostDiffusion() noexcept
{
    for (int k = 0; k < maxLineCount; ++k)
        lines[k].SetDiffuserSeed (postDiffusionSeed * (k + 1), seedMix);
}

// Silences the sound held in the channel but leaves its settings alone.
void ReverbChannel::ClearBuffers() noexcept
{
    preDelay.ClearBuffers();
    multitap.ClearBuffers();
    diffuser.ClearBuffers();
    for (auto& l : lines) l.ClearBuffers();
    highPass.clear();
    lowPass.clear();
}

void ReverbChannel::Process (const float* in, float* out, int n) noexcept
{
    if (n <= 0)
        return;
    // Samples past maxBlock are neither read nor written, so a caller with a longer block has to
    // split it.
    if (n > maxBlock)
        n = maxBlock;
    // The dry signal is taken from this copy in the final mix, ahead of the filters, so out may be
    // the same array as in.
    std::memcpy (inputCopy, in, sizeof (float) * (size_t) n);
    std::memcpy (tempBuffer, in, sizeof (float) * (size_t) n);

    if (highPassEnabled) highPass.process (tempBuffer, n);
    if (lowPassEnabled) lowPass.process (tempBuffer, n);
    // Samples below about 3.2e-5 (-90 dB) become exact zeros, so the faint tail of a filter does
    // not keep feeding the delays.
    for (int i = 0; i < n; ++i)
        if (tempBuffer[i] * tempBuffer[i] < 1.0e-9f)
            tempBuffer[i] = 0.0f;

    preDelay.Process (tempBuffer, tempBuffer, n);
    if (multitapEnabled) multitap.Process (tempBuffer, tempBuffer, n);
    if (diffuserEnabled) diffuser.Process (tempBuffer, tempBuffer, n);
    std::memcpy (earlyOutBuffer, tempBuffer, sizeof (float) * (size_t) n);

    std::memset (lineOutBuffer, 0, sizeof (float) * (size_t) n);
    // At least one line, since the count is also the divisor of perLine.
    const int count = lineCount < 1 ? 1 : (lineCount > maxLineCount ? maxLineCount : lineCount);
    DelayLine::ProcessLines (lines, count, earlyOutBuffer, n);
    for (int j = 0; j < count; ++j)
    {
        const float* tap = lines[j].output;
        for (int i = 0; i < n; ++i) lineOutBuffer[i] += tap[i];
    }
    // Unrelated signals add up in power, so the sum grows with the square root of the count; 4
    // lines are scaled by 0.5 and the level stays about even.
    const float perLine = 1.0f / std::sqrt ((float) count);

    for (int i = 0; i < n; ++i)
        out[i] = lineOutBuffer[i] * perLine * lineOut + inputCopy[i] * dryOut + earlyOutBuffer[i] * earlyOut;
}
} // namespace Cloudseed
