/*
 * Runs a stereo modulated delay whose behaviour is set by the constructor's arguments.
 * SetParameterEx stores the raw value and moves a target; processReplacing glides the current
 * values toward the targets on control ticks, while UpdateValues makes them equal at once. Per
 * frame the order is LFO, read both taps, write the input, advance writePos. The chunk and the
 * display text come from the stored values, not the gliding ones.
 */
#include "effects/beatslots/qel/ModulatedLines.h"
#include <algorithm>
#include <cmath>

namespace qel
{
// lineL and lineR point into the one block owned by lines, so lines must stay declared before them
// in the class. The length must be a power of two because positions wrap with a mask.
ModulatedLines::ModulatedLines (int firstNumber, int lineLength, double base, bool withFeedback)
    : first (firstNumber), length (lineLength), timeBase (base), feedback (withFeedback),
      lines (2 * (size_t) lineLength), lineL (lines.get()), lineR (lines.get() + lineLength)
{
    UpdateValues();
}

// Without feedback there are five numbers for six slots: 147 is i = 3 and maps to DirEff, 148 to
// Level. An unknown number gives -1.
int ModulatedLines::slotOf (int number) const noexcept
{
    const int i = number - first;
    if (feedback)
        return (i >= 0 && i < NumSlots) ? i : -1;
    if (i < 0 || i > 4) return -1;
    return i < Feedback ? i : i + 1;   // the chorus has no feedback parameter
}

float ModulatedLines::baseDelayFor (float v) const noexcept
{
    // 0.0005 s is the shortest delay: with base 40 at 44100 Hz, v = 0 gives 22.05 samples and v =
    // 1 gives 882 (20 ms).
    return (float) ((double) sampleRate * 0.0005 * std::pow (timeBase, (double) v));
}

void ModulatedLines::UpdateValues() noexcept
{
    baseTarget = baseCurrent = baseDelayFor (p[Time]);
    // The triangle covers 4 units per cycle, from -1 to 1 and back, hence the factor 4. A rate
    // value of 0.5 is 0.05 x sqrt(200), about 0.71 Hz.
    stepSize = (float) (4.0 * 0.05 * std::pow (200.0, (double) p[Rate]) / sampleRate);
    step = stepSize;
    depthTarget = depthCurrent = p[Depth];
    fbTarget = fbCurrent = feedback ? p[Feedback] : 0.0f;
    levelTarget = levelCurrent = levelGain (p[Level]);
    mix = splitMix (p[DirEff]);
}

float ModulatedLines::getParameter (int number)
{
    const int s = slotOf (number);
    return s >= 0 ? p[s] : 0.0f;
}

void ModulatedLines::SetParameterEx (int number, float v)
{
    const int s = slotOf (number);
    if (s < 0) return;
    p[s] = v;
    switch (s)
    {
        case Time: baseTarget = baseDelayFor (v); break;
        case Rate:
            stepSize = (float) (4.0 * 0.05 * std::pow (200.0, (double) v) / sampleRate);
            // Restarts the LFO in the upward direction from where it stands; lfo itself is kept,
            // so the taps do not jump.
            step = stepSize;
            break;
        case Depth: depthTarget = v; break;
        case Feedback: fbTarget = v; break;
        // The mix needs no target of its own: the control tick computes splitMix from p[DirEff]
        // each time.
        case DirEff: levelTarget = levelGain (p[Level]); break;
        case Level: levelTarget = levelGain (v); break;
        default: break;
    }
}

void ModulatedLines::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int s = slotOf (number);
    if (s < 0) return;
    const double v = p[s];
    switch (s)
    {
        case Time: writeText (text, "%.2fms", 0.5 * std::pow (timeBase, v)); break;
        case Rate: writeText (text, "%.2fHz", 0.05 * std::pow (200.0, v)); break;
        case Depth: case Feedback: writeText (text, "%.2f", v); break;
        case DirEff: writeText (text, "%.2f", 2.0 * v - 1.0); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        default: break;
    }
}

void ModulatedLines::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    UpdateValues();
}

juce::MemoryBlock ModulatedLines::getChunk()
{
    float values[NumSlots];
    int count = 0;
    // Skips the unused slot, so the float count and order match what setChunk passes back through
    // slotOf.
    for (int s = 0; s < NumSlots; ++s)
        if (feedback || s != Feedback) values[count++] = p[s];
    return chunkOf (values, count);
}

int ModulatedLines::setChunk (const void* data, int size)
{
    return setChunkInOrder (data, size, first, feedback ? 6 : 5);
}

namespace
{
inline float cubicAt (const float* line, int length, float pos) noexcept
{
    // Truncation equals floor only for pos >= 0, which the caller ensures. The mask wraps the
    // neighbours: at i = 0 the previous sample is the line's last one.
    const int i = (int) pos;
    const float f = pos - (float) i;
    const int mask = length - 1;
    const float xm1 = line[(i - 1) & mask], x0 = line[i & mask], x1 = line[(i + 1) & mask], x2 = line[(i + 2) & mask];
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * f + c2) * f + c1) * f + x0;
}
} // namespace

void ModulatedLines::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    if (n < 1) return;
    const float len = (float) length;
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (levelCurrent, levelTarget);
            glide (baseCurrent, baseTarget);
            glide (depthCurrent, depthTarget);
            glide (fbCurrent, fbTarget);
            glide (mix, splitMix (p[DirEff]));
        }
        lfo += step;
        // The direction is set from stepSize rather than by flipping the sign, so an lfo still
        // beyond the limit after a change to a slower rate keeps heading back.
        if (lfo >= 1.0f) step = -stepSize;
        else if (lfo <= -1.0f) step = stepSize;
        const float m = (float) std::exp2 ((double) lfo * depthCurrent);

        // With lfo and depth at 1, m is 2: a base of 100 samples reads 200 back on the left and 50
        // back on the right.
        float rL = (float) writePos - baseCurrent * m;
        float rR = (float) writePos - baseCurrent / m;
        // fmod keeps the sign of rL, so adding len brings a tap from any number of line lengths
        // back into range.
        if (rL < 0.0f) rL = std::fmod (rL, len) + len;
        if (rR < 0.0f) rR = std::fmod (rR, len) + len;
        float yL = cubicAt (lineL, length, rL);
        float yR = cubicAt (lineR, length, rR);

        const float xL = in[0][k], xR = in[1][k];
        if (feedback)
        {
            // The limit applies before the tap is fed back, so what returns to the line stays
            // bounded even with a feedback of 1 or more.
            yL = std::clamp (yL, -10.0f, 10.0f);
            yR = std::clamp (yR, -10.0f, 10.0f);
            lineL[(size_t) writePos] = fbCurrent * yL + xL;
            lineR[(size_t) writePos] = fbCurrent * yR + xR;
        }
        else
        {
            lineL[(size_t) writePos] = xL;
            lineR[(size_t) writePos] = xR;
        }
        const float oL = (xL * mix.dry + yL * mix.wet) * levelCurrent;
        const float oR = (xR * mix.dry + yR * mix.wet) * levelCurrent;
        out[0][k] = oL;
        out[1][k] = oR;
        followOutput (oL, oR);
        writePos = (writePos + 1) & (length - 1);
    }
}
} // namespace qel
