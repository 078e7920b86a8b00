#include "ui/sampler/SampleWaveform.h"
#include "ui/style/Palette.h"

namespace
{
constexpr int peakColumns = 1024;
}

SampleWaveform::SampleWaveform()
{
    setOpaque (false);
}

void SampleWaveform::show (const juce::AudioBuffer<float>& source)
{
    const float* id = source.getNumChannels() > 0 ? source.getReadPointer (0) : nullptr;
    if (id == shownSource && source.getNumSamples() == shownFrames && ! minPeaks.empty())
        return;
    audio.makeCopyOf (source);
    rebuildPeaks();
    shownSource = id;
    shownFrames = source.getNumSamples();
}

void SampleWaveform::clear()
{
    shownSource = nullptr;
    shownFrames = -1;
    audio.setSize (0, 0);
    numFrames = 0;
    minPeaks.clear();
    maxPeaks.clear();
}

void SampleWaveform::rebuildPeaks()
{
    minPeaks.assign (peakColumns, 0.0f);
    maxPeaks.assign (peakColumns, 0.0f);
    numFrames = audio.getNumSamples();
    if (numFrames <= 0 || audio.getNumChannels() <= 0)
    {
        minPeaks.clear();
        maxPeaks.clear();
        return;
    }
    for (int c = 0; c < peakColumns; ++c)
    {
        const int from = (int) ((int64_t) c * numFrames / peakColumns);
        const int to = juce::jmax (from + 1, (int) ((int64_t) (c + 1) * numFrames / peakColumns));
        float lo = 0.0f, hi = 0.0f;
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (audio.getReadPointer (ch, from),
                                                                           juce::jmin (to, numFrames) - from);
            lo = juce::jmin (lo, range.getStart());
            hi = juce::jmax (hi, range.getEnd());
        }
        minPeaks[(size_t) c] = lo;
        maxPeaks[(size_t) c] = hi;
    }
}

int SampleWaveform::xOf (int frame) const
{
    return numFrames <= 0 ? 0 : (int) ((int64_t) frame * getWidth() / numFrames);
}

int SampleWaveform::frameAt (int x) const
{
    return juce::jlimit (0, numFrames, (int) ((int64_t) x * numFrames / juce::jmax (1, getWidth())));
}

void SampleWaveform::paint (juce::Graphics& g)
{
    g.setColour (SynthUI::INSET);
    g.fillRect (getLocalBounds());
    const float mid = (float) getHeight() * 0.5f;
    if (minPeaks.empty())
    {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (12.0f);
        g.drawText ("No sample", getLocalBounds(), juce::Justification::centred);
        return;
    }
    if (loopOn && loopEnd > loopStart)
    {
        g.setColour (SynthUI::ACCENT.withAlpha (0.12f));
        g.fillRect (xOf (loopStart), 0, juce::jmax (1, xOf (loopEnd) - xOf (loopStart)), getHeight());
        g.setColour (SynthUI::ACCENT.withAlpha (0.25f));
        g.fillRect (xOf (juce::jmax (0, loopEnd - crossfade)), 0, juce::jmax (1, xOf (loopEnd) - xOf (loopEnd - crossfade)),
                    getHeight());
    }
    g.setColour (SynthUI::ACCENT);
    const int w = getWidth();
    for (int x = 0; x < w; ++x)
    {
        const size_t c = (size_t) ((int64_t) x * peakColumns / juce::jmax (1, w));
        const float top = mid - maxPeaks[c] * mid, bottom = mid - minPeaks[c] * mid;
        g.drawVerticalLine (x, top, juce::jmax (top + 1.0f, bottom));
    }
    if (loopEnd > loopStart)
    {
        g.setColour (loopOn ? juce::Colour (0xffcc7700) : SynthUI::TEXT_LO);
        g.fillRect (xOf (loopStart), 0, 2, getHeight());
        g.fillRect (xOf (loopEnd) - 2, 0, 2, getHeight());
    }
}

void SampleWaveform::mouseDown (const juce::MouseEvent& e)
{
    draggedMarker = 0;
    if (numFrames <= 0 || loopEnd <= loopStart)
        return;
    if (std::abs (e.x - xOf (loopStart)) <= 6)
        draggedMarker = 1;
    else if (std::abs (e.x - xOf (loopEnd)) <= 6)
        draggedMarker = 2;
}

void SampleWaveform::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedMarker == 0)
        return;
    const int f = frameAt (e.x);
    if (draggedMarker == 1)
        loopStart = juce::jlimit (0, loopEnd - 1, f);
    else
        loopEnd = juce::jlimit (loopStart + 1, numFrames, f);
    repaint();
    if (onLoopChanged)
        onLoopChanged (loopStart, loopEnd);
}
