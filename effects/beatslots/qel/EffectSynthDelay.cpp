/*
 * Echoes the input through two ring buffers with a gliding, interpolated read position, then
 * applies an optional filter, mix, pan and level. Setters store values and targets; the sample
 * loop glides feedback, filter, mix and pan on control ticks, and the delay time on each sample. A
 * tempo change is picked up at the start of a block, but the block's rate argument is ignored, so
 * setSampleRate has to be called when the rate changes.
 */
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include <algorithm>
#include <cmath>

namespace qel
{
EffectSynthDelay::EffectSynthDelay()
    : StoredParametersEffect<176, 12> ({ 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f })
{
    UpdateValues();
}

void EffectSynthDelay::updateTarget() noexcept
{
    if (p[Sync] == 0.0f)
    {
        delayTarget = (float) ((double) sampleRate * 0.05 * std::pow (50.0, (double) p[Time]));
        return;
    }
    // Synced: steps + 1 sixteenths of the tempo, which is never truncated (echoes stay on the
    // beat at 120.5 BPM) and never below 1 BPM.
    const float steps = p[Sync] > 0.7f ? (float) (int) (p[Step] * 15.0f) : (float) (int) (p[Step] * 300.0f) / 20.0f;
    // At 44100 Hz and 120 BPM a sixteenth is 5512.5 samples, so steps = 3 gives four of them,
    // 22050. The line below caps long times to what the ring buffer can hold.
    const double length = (double) sampleRate * (15.0 / std::max (tempo, 1.0)) * ((double) steps + 1.0);
    delayTarget = length >= (double) kLineLength ? (float) (kLineLength - 1) : (float) (int) length;
}

void EffectSynthDelay::UpdateValues() noexcept
{
    updateTarget();
    fbTarget = p[Feedback] == 0.0f ? 0.0001f : p[Feedback];
    hpTarget = cutCoefficient (p[LowCut], sampleRate);
    lpTarget = cutCoefficient (p[HiCut], sampleRate);
    level = levelGain (p[Level]);
    fbCurrent = fbTarget;
    // With the filter off, its running coefficients stay where they were and glide on from there
    // once it is switched on.
    if (p[Filter] != 0.0f)
    {
        hpCurrent = hpTarget;
        lpCurrent = lpTarget;
    }
    mix = splitMix (p[DryWet]);
    const auto pan = splitMix (p[Pan]);
    // The pan pair serves as left and right gains, with dry for left and wet for right. The
    // running delay time is not set here, so it still glides to its new target.
    outL = pan.dry * level;
    outR = pan.wet * level;
}

void EffectSynthDelay::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    switch (i)
    {
        case Time: case Step: case Sync: p[i] = v; updateTarget(); break;
        case Feedback: p[i] = v; fbTarget = v == 0.0f ? 0.0001f : v; break;
        case Ping: case Filter: p[i] = switchValue (v); break;
        case LowCut: p[i] = v; hpTarget = cutCoefficient (v, sampleRate); break;
        case HiCut: p[i] = v; lpTarget = cutCoefficient (v, sampleRate); break;
        // Storing the value is enough for these two, since processReplacing derives the mix and
        // pan targets from p.
        case DryWet: case Pan: p[i] = v; level = levelGain (p[Level]); break;
        case Mono: p[i] = switchValue (v); break;
        case Level: p[i] = v; level = levelGain (v); break;
        default: break;
    }
}

void EffectSynthDelay::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const float v = p[i];
    switch (i)
    {
        case Time: writeText (text, "%.3f\"", 0.05 * std::pow (50.0, (double) v)); break;
        case Step: writeText (text, "%i", (int) (v * 15.0f) + 1); break;
        case Sync:
        {
            static const char* const names[3] = { "OFF", "Reso 0.05", "Reso 1.00" };
            writeText (text, "%s", names[std::clamp ((int) (v * 3.0f), 0, 2)]);
            break;
        }
        case Feedback: writeText (text, "%.2f", (double) v); break;
        case Ping: case Filter: case Mono: writeText (text, "%s", v == 1.0f ? "on" : "off"); break;
        case LowCut: case HiCut: writeText (text, "%iHz", (int) cutFrequency (v)); break;
        case DryWet: case Pan: writeText (text, "%.2f", 2.0 * v - 1.0); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        default: break;
    }
}

void EffectSynthDelay::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    UpdateValues();
}

void EffectSynthDelay::Vider()
{
    // Wiping two lines of 2^20 floats is left to the next processReplacing, which does it before
    // reading any echo; the filter memories are cleared at once.
    clearRequest = true;
    lpL = lpR = hpL = hpR = 0.0f;
}

void EffectSynthDelay::processReplacing (float** in, float** out, int n, double bpm, double, float, float)
{
    if (bpm != tempo)
    {
        tempo = bpm;
        updateTarget();
    }
    if (clearRequest)
    {
        std::fill_n (lines.get(), 2 * (size_t) kLineLength, 0.0f);
        clearRequest = false;
    }
    const bool ping = p[Ping] != 0.0f, filter = p[Filter] != 0.0f, mono = p[Mono] != 0.0f;
    const auto panTarget = splitMix (p[Pan]);
    float* const dL = lines.get();
    float* const dR = lines.get() + kLineLength;
    constexpr int mask = kLineLength - 1;
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (fbCurrent, fbTarget);
            if (filter)
            {
                glide (hpCurrent, hpTarget);
                glide (lpCurrent, lpTarget);
            }
            glide (mix, splitMix (p[DryWet]));
            glide (outL, panTarget.dry * level);
            glide (outR, panTarget.wet * level);
        }
        float xL = in[0][k], xR = in[1][k];
        if (mono)
            xL = xR = 0.5f * (xL + xR);
        // Closes a thousandth of the gap per sample, so a new time slides in over a few thousand
        // samples. The read point moves smoothly, which bends the pitch of echoes during the slide
        // instead of clicking.
        delayCurrent += (delayTarget - delayCurrent) * 0.001f;

        float r = (float) writePos - delayCurrent;
        while (r < 0.0f) r += (float) kLineLength;
        // A tiny negative r plus 2^20 can round to exactly 2^20 in float. The limit then gives i =
        // mask and f = 1, which reads element 0 of the line, the right sample, and stays in
        // bounds.
        const int i = std::min ((int) r, mask);
        const int i1 = (i + 1) & mask;
        const float f = r - (float) i;
        const float eL = dL[i] + f * (dL[i1] - dL[i]);
        const float eR = dR[i] + f * (dR[i1] - dR[i]);

        if (ping)
        {
            // Both inputs enter the left line, and the right line is fed only by the left echo. A
            // hit is heard left after one delay, right after two and left again after three, with
            // feedback applied once per round trip.
            dL[writePos] = fbCurrent * eR + xL + xR;
            dR[writePos] = eL;
        }
        else
        {
            dL[writePos] = fbCurrent * eL + xL;
            dR[writePos] = fbCurrent * eR + xR;
        }

        float wL = eL, wR = eR;
        if (filter)
        {
            // A one-pole low-pass, followed by subtraction of a second low-pass, which acts as a
            // high-pass. Only the heard echo is filtered: the lines were written from the raw
            // echo, so repeats do not lose more band each time.
            lpL = (1.0f - lpCurrent) * eL + lpCurrent * lpL;
            lpR = (1.0f - lpCurrent) * eR + lpCurrent * lpR;
            hpL = (1.0f - hpCurrent) * lpL + hpCurrent * hpL;
            hpR = (1.0f - hpCurrent) * lpR + hpCurrent * hpR;
            wL = lpL - hpL;
            wR = lpR - hpR;
        }
        writePos = (writePos + 1) & mask;

        // Ping-pong also swaps the dry channels. Dry and echo share the pan and level gains
        // applied below.
        const float drL = ping ? xR : xL;
        const float drR = ping ? xL : xR;
        const float yL = (drL * mix.dry + wL * mix.wet) * outL;
        const float yR = (drR * mix.dry + wR * mix.wet) * outR;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
    }
}
} // namespace qel
