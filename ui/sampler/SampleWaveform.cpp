/*
 * Draws a sample's first channel as one minimum-to-maximum column per pixel and lets the user drag
 * the two loop markers over it. show() copies the audio and rebuildPeaks() reduces it to the
 * current width; paint() then replays a kept picture until its key changes. Loop positions are
 * held in frames: xOf turns them into pixels, and mouseDrag does the reverse before reporting the
 * new loop.
 */
#include "ui/sampler/SampleWaveform.h"
#include "ui/style/Palette.h"
#include <utility>

SampleWaveform::SampleWaveform()
{
    setOpaque (true);   // the strip starts with an opaque fill of the whole area: the page under it is not painted
}

void SampleWaveform::show (const juce::AudioBuffer<float>& source)
{
    // A source is recognised by its first channel's address and its length, so repeated calls with
    // the same buffer cost no copy. The address is only compared, never read later; clear()
    // forgets it, so the next show() copies again.
    const float* id = source.getNumChannels() > 0 ? source.getReadPointer (0) : nullptr;
    if (id == shownSource && source.getNumSamples() == shownFrames && numFrames > 0)
        return;
    audio.makeCopyOf (source);
    // Has to be set before rebuildPeaks, which spreads this many frames over the width.
    numFrames = audio.getNumSamples();
    rebuildPeaks();
    shownSource = id;
    shownFrames = source.getNumSamples();
}

void SampleWaveform::clear()
{
    shownSource = nullptr;
    // No buffer has -1 frames, so nothing matches the cleared state.
    shownFrames = -1;
    audio.setSize (0, 0);
    numFrames = 0;
    dragMarker = -1;
    ++peaksMade;
    minPeaks.clear();
    maxPeaks.clear();
}

void SampleWaveform::rebuildPeaks()
{
    // Part of the paint key. Two samples of equal length in a strip of equal size would otherwise
    // give the same key and leave the old waveform on screen.
    ++peaksMade;
    minPeaks.clear();
    maxPeaks.clear();
    const int w = getWidth();
    // Before the strip has a width the peaks stay empty; resized() builds them from the copied
    // audio later.
    if (w <= 0 || numFrames <= 0 || audio.getNumChannels() <= 0)
        return;
    const int frames = juce::jmin (numFrames, audio.getNumSamples());
    if (frames <= 0)
        return;
    minPeaks.resize ((size_t) w);
    maxPeaks.resize ((size_t) w);
    const float* data = audio.getReadPointer (0);
    for (int j = 0; j < w; ++j)
    {
        // Each column covers at least one frame, so a view wider than the sample repeats frames.
        const int i0 = juce::jmin (frames - 1, (int) ((double) j / w * numFrames));
        // With 1000 frames over 100 pixels, column 3 covers frames 30 to 39. With 4 frames over 8
        // pixels, column 0 would be empty, so it is widened to frame 0, which column 1 shows
        // again.
        const int i1 = juce::jmin (frames, juce::jmax ((int) ((double) (j + 1) / w * numFrames), i0 + 1));
        const auto range = juce::FloatVectorOperations::findMinAndMax (data + i0, i1 - i0);
        // Zero is always included, so the column touches the centre line: values from 0.2 to 0.5
        // are kept as 0 to 0.5.
        minPeaks[(size_t) j] = juce::jmin (0.0f, range.getStart());
        maxPeaks[(size_t) j] = juce::jmax (0.0f, range.getEnd());
    }
}

void SampleWaveform::resized()
{
    rebuildPeaks();
}

int SampleWaveform::xOf (int frame) const
{
    // Frame 22050 of 44100 in a strip 600 wide gives 300. Without a sample the result is 0, which
    // avoids dividing by zero.
    return numFrames <= 0 ? 0 : (int) ((double) frame / numFrames * getWidth());
}

void SampleWaveform::drawMarker (juce::Graphics& g, int x, juce::Colour colour, const char* label)
{
    g.setColour (colour);
    if (getHeight() > 0)
        g.fillRect (x, 0, 1, getHeight());
    // The tag stays inside the strip's frame at either end and leaves its letter a margin of its
    // colour.
    const int tagW = 13, tagH = 14, tagX = juce::jlimit (1, juce::jmax (1, getWidth() - tagW - 1), x - tagW / 2);
    g.fillRect (tagX, 1, tagW, tagH);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (label, tagX, 1, tagW, tagH, juce::Justification::centred, false);
}

void SampleWaveform::paint (juce::Graphics& g)
{
    scene.begin();
    // Whatever paintStrip reads must be in the key, or a change to it would not show. The audio is
    // represented by peaksMade, and the palette colours are added so that a style change redraws.
    scene.add (getWidth()).add (getHeight()).add (numFrames).add (peaksMade).add (minPeaks.size()).add (maxPeaks.size()).add (loopOn)
        .add (loopStart).add (loopEnd).add (crossfade);
    for (auto c : { SynthUI::INSET, SynthUI::TEXT_LO, SynthUI::ACCENT, SynthUI::BORDER })
        scene.add (c);
    picture.draw (g, getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintStrip (pg); });
}

void SampleWaveform::paintStrip (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float mid = (float) h * 0.5f;
    g.setColour (SynthUI::INSET);
    g.fillRect (getLocalBounds());
    if (numFrames <= 0 || minPeaks.empty() || maxPeaks.empty())
    {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (13.0f);
        g.drawText ("Select a region below to edit its sample", getLocalBounds(), juce::Justification::centred);
    }
    else
    {
        if (loopOn)
        {
            // Drawn before the waveform so that the tint lies beneath it.
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x12));
            g.fillRect (xOf (loopStart), 0, xOf (loopEnd) - xOf (loopStart), h);
        }
        g.setColour (SynthUI::ACCENT);
        const int columns = juce::jmin (w, (int) minPeaks.size(), (int) maxPeaks.size());
        for (int j = 0; j < columns; ++j)
        {
            // Full scale stops 4 pixels from the top. At height 100, a peak of 1 gives top 4 and
            // one of -1 gives bottom 97; the extra pixel keeps silence visible as a line.
            const float top = mid - maxPeaks[(size_t) j] * (mid - 4.0f);
            const float bottom = mid - minPeaks[(size_t) j] * (mid - 4.0f) + 1.0f;
            if (bottom > top)
                g.fillRect (juce::Rectangle<float> ((float) j, top, 1.0f, bottom - top));
        }
        if (w > 0)
        {
            g.setColour (SynthUI::BORDER);
            g.fillRect (0, (int) mid, w, 1);
        }
        if (loopOn)
        {
            // The shaded fade covers at most half the loop: from 1000 to 1400 with a crossfade of
            // 300, it is 200 frames long.
            const int fade = juce::jmin ((loopEnd - loopStart) / 2, crossfade);
            g.setColour (juce::Colour (0x2ee8884a));
            g.fillRect (xOf (loopStart), 0, xOf (loopStart + fade) - xOf (loopStart), h);
            drawMarker (g, xOf (loopStart), juce::Colour (0xff4ade80), "L");
            drawMarker (g, xOf (loopEnd), juce::Colour (0xfff72585), "R");
            g.setColour (juce::Colour (0xff8e909a));
            g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain));
            g.drawText ("L " + juce::String (loopStart) + "   R " + juce::String (loopEnd), 8, 6, w - 16, h - 12,
                        juce::Justification::topRight, false);
        }
    }
    g.setColour (SynthUI::BORDER);
    g.drawRect (getLocalBounds(), 1);
}

void SampleWaveform::mouseDown (const juce::MouseEvent& e)
{
    dragMarker = -1;
    if (! loopOn || numFrames == 0)
        return;
    // A marker is caught within 7 pixels, and the nearer one wins. On a tie the start is taken, so
    // coinciding markers give the start.
    const int ds = std::abs (e.x - xOf (loopStart)), de = std::abs (e.x - xOf (loopEnd));
    if (ds <= 7 && ds <= de)
        dragMarker = 0;
    else if (de <= 7)
        dragMarker = 1;
    if (dragMarker >= 0 && onLoopGesture)
        onLoopGesture (true);
}

void SampleWaveform::mouseDrag (const juce::MouseEvent& e)
{
    if (dragMarker < 0 || numFrames == 0)
        return;
    // The mouse may leave the strip during a drag, so this can be negative or past the end; the
    // branches below limit it.
    const int f = (int) ((double) e.x / juce::jmax (getWidth(), 1) * numFrames);
    // The loop keeps at least one frame: with the start at 500, dragging the end to 400 leaves it
    // at 501.
    if (dragMarker == 1)
        loopEnd = f > loopStart ? juce::jmin (f, numFrames) : loopStart + 1;
    else
        loopStart = f < 0 ? 0 : juce::jmax (0, juce::jmin (f, loopEnd - 1));
    repaint();
    if (onLoopChanged)
        onLoopChanged (loopStart, loopEnd);
}

void SampleWaveform::mouseUp (const juce::MouseEvent&)
{
    // The marker is let go before the callback runs, and a press that caught no marker reports
    // nothing.
    if (std::exchange (dragMarker, -1) >= 0 && onLoopGesture)
        onLoopGesture (false);
}
