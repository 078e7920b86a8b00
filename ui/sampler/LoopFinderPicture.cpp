// The loop finder's drawing: header, waveform overview with its markers, the two sides of the loop
// seam, the quality bar and the info row.
#include "ui/sampler/LoopFinderPicture.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/LoopFinderView.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
// The loop's two ends keep their colours in the overview, the seam and the info row, so a reader
// can match them.
const juce::Colour startColour { 0xff4ade80 }, endColour { 0xfff72585 }, rangeEndColour { 0xffb0b8c8 };

/** Takes `width` (limited to what is left) from the left of `area`. */
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& area, int width) { return area.removeFromLeft (juce::jmin (width, area.getWidth())); }

/** A marker or text colour made readable, opaque, on the window's background in light styles too
    (with a margin for the waveform and tints beside it). */
juce::Colour ink (juce::Colour c, juce::Colour background = DS::BG0) { return Contrast::readable (c.withAlpha (1.0f), background, 5.5); }

juce::Font font (float size, bool bold) { return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain); }
} // namespace

// Records the values the picture depends on, so that paint can tell whether it has to be drawn
// anew. A value that paintBody newly reads belongs in here too, or a change of it alone would not
// count as a change of the scene.
void LoopFinderPicture::readScene (const LoadedSample* s)
{
    scene.begin();
    scene.add (finder.getWidth()).add (finder.getHeight()).add (finder.layout.waveRect).add (finder.layout.seamRect).add (finder.layout.qualityRect).add (finder.layout.infoRect);
    // The colours are part of the record because a change of style alters the picture while all
    // numbers stay the same.
    for (auto c : { DS::BG0, DS::BG1, DS::BG2, DS::ACCENT, DS::TEXT_MID, DS::TEXT_LO, DS::BORDER, DS::BORDER2 })
        scene.add (c);
    // peaksBuilt stands for the contents of the peaks: its count goes up with each build in paint.
    scene.add (finder.sampleIndex).add (finder.loopStart).add (finder.loopEnd).add (finder.sampleStart).add (finder.sampleEnd).add (finder.view.start).add (finder.view.length)
        .add (finder.view.verticalZoom).add (finder.gestures.draggedTarget()).add ((double) finder.quality).add (finder.isSearching()).add (peaksBuilt).add (finder.autoFind.refusedNote);
    // The address of the first channel tells one buffer from another of the same name, rate and
    // length.
    if (s != nullptr)
        scene.add (s->name).add (s->file).add (s->sampleRate).add (s->audio.getNumSamples())
            .add (reinterpret_cast<juce::pointer_sized_int> (s->audio.getNumChannels() > 0 ? s->audio.getReadPointer (0) : nullptr));
}

// Keeps an order: the peaks are brought up to date first, because their build count enters the
// record; then the record is read, and only then is it asked whether the scene changed.
void LoopFinderPicture::paint (juce::Graphics& g)
{
    int frames = 0;
    if (const float* x = finder.shownFrames (frames); x != nullptr && ! peaks.isBuiltFor (x, frames))
    {
        peaks.build (x, frames);
        ++peaksBuilt;
    }
    readScene (finder.shownSample());
    picture.draw (g, finder.getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintBody (pg); });
}

// Draws the whole window from the ground up: header, captions, then the four areas. It takes the
// areas as LoopFinderLayout::place left them, so the layout has to be done before.
void LoopFinderPicture::paintBody (juce::Graphics& g)
{
    const int W = finder.getWidth();
    g.fillAll (DS::BG0);
    // The same 30 pixels that the layout keeps for the header and that
    // LoopFinderGestures::mouseDown takes as a press to close.
    const auto band = finder.getLocalBounds().removeFromTop (juce::jmin (finder.getHeight(), 30));
    g.setColour (DS::BG1);
    g.fillRect (band);
    g.setColour (DS::ACCENT);
    g.fillRect (band.withWidth (juce::jmin (W, 4)));
    g.setColour (DS::TEXT_MID);
    g.setFont (font (11.0f, false));
    g.drawText ("X  CLOSE", band.withLeft (W - juce::jmin (W - 4, 70)), juce::Justification::centred);
    // The room left of the close label for both header texts. A width of 900 leaves 810: 108 for
    // the heading and 702 for the sample's title, which starts at 120. In a narrow window it ends
    // at 0 instead of going negative.
    const int r = juce::jmax (W - 4 - 70 - 16, 0);
    g.setColour (DS::ACCENT);
    g.setFont (font (13.0f, true));
    g.drawText ("LOOP FINDER", 12, band.getY(), juce::jmin (r, 108), band.getHeight(), juce::Justification::centredLeft);
    if (const auto* s = finder.shownSample())
    {
        juce::String title = juce::String (s->name);
        // A sample without a name shows its file's name if that file exists, else its index, as in
        // "sample 3". The path is tested for being absolute first, since juce::File expects an
        // absolute path.
        if (title.isEmpty())
            title = juce::File::isAbsolutePath (s->file) && juce::File (s->file).existsAsFile()
                        ? juce::File (s->file).getFileNameWithoutExtension() : "sample " + juce::String (finder.sampleIndex);
        g.setColour (DS::TEXT_MID);
        g.setFont (font (11.0f, true));
        g.drawText (title, 12 + juce::jmin (r, 108), band.getY(), juce::jmax (0, r - 108), band.getHeight(),
                    juce::Justification::centredLeft);
    }
    g.setColour (DS::TEXT_MID);
    g.setFont (font (10.0f, true));
    g.drawText ("LOOP START", finder.layout.startCaptionRect.withTrimmedLeft (4), juce::Justification::centredLeft, true);
    g.drawText ("LOOP END", finder.layout.endCaptionRect.withTrimmedLeft (4), juce::Justification::centredLeft, true);
    g.drawText ("X-FADE", finder.layout.crossfadeCaptionRect, juce::Justification::centred, true);
    drawWaveform (g, finder.layout.waveRect);
    drawSeam (g, finder.layout.seamRect);
    drawQuality (g, finder.layout.qualityRect);
    drawInfo (g, finder.layout.infoRect);
}

// Paints in layers, each over the last: ground, waveform, the shade outside the played range, the
// loop's tint and markers, the played range's markers, centre line, border and hint. Moving the
// shade further down would darken the markers.
void LoopFinderPicture::drawWaveform (juce::Graphics& g, juce::Rectangle<int> rect)
{
    g.setColour (DS::BG2);
    g.fillRoundedRectangle (rect.toFloat(), 4.0f);
    int frames = 0;
    const float* x = finder.shownFrames (frames);
    if (x == nullptr)
    {
        g.setColour (DS::TEXT_LO);
        g.setFont (font (13.0f, false));
        g.drawText ("No sample loaded", rect, juce::Justification::centred);
    }
    else
    {
        // After paint has run its own check this finds the peaks ready; it keeps the ranges read
        // below tied to the buffer at hand.
        if (! peaks.isBuiltFor (x, frames))
            peaks.build (x, frames);
        // A view length of 0 means the whole sample, from frame 0.
        const double span = finder.view.length > 0.0 ? finder.view.length : (frames < 2 ? 1.0 : frames);
        const double origin = finder.view.length > 0.0 ? finder.view.start : 0.0;
        const int width = juce::jmax (1, rect.getWidth());
        const int c = rect.getY() + rect.getHeight() / 2;
        // The height of a full-scale sample, 2 pixels short of the edge at zoom 1: an area 200
        // high gives 98.
        const double a = (rect.getHeight() / 2 - 2) * finder.view.verticalZoom;
        {
            // A larger vertical zoom makes columns taller than the area; the clip cuts them at its
            // edges.
            juce::Graphics::ScopedSaveState clip (g);
            g.reduceClipRegion (rect);
            g.setColour (juce::Colour (0xff3a4a5a));
            for (int j = 0; j < rect.getWidth(); ++j)
            {
                // Each column shows the lowest and highest sample of its frames, so short peaks
                // survive when many frames share a pixel. With 80000 frames over 800 pixels,
                // column 10 covers 1000 to 1100. Zoomed in far, several columns fall on the same
                // frame, and the limit from f0 keeps their range at one frame or more.
                const int f0 = juce::jlimit (0, frames - 1, (int) ((double) j / width * span + origin));
                const int f1 = juce::jlimit (f0, frames - 1, (int) ((double) (j + 1) / width * span + origin));
                const auto [lo, hi] = peaks.range (f0, f1);
                // The extra pixel keeps silence visible: with both values 0 the column runs from c
                // to c + 1.
                const int top = (int) (c - hi * a), bottom = (int) (c - lo * a + 1);
                if (bottom > top)
                    g.fillRect (rect.getX() + j, top, 1, bottom - top);
            }
        }
        const float top = (float) rect.getY(), bottomY = (float) rect.getBottom();
        if (finder.sampleStart < finder.sampleEnd)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
            // No clip is set here, so the edges themselves are limited to the area. With the
            // range's start left of a zoomed view, xs is the left edge and the left shade has no
            // width.
            const float xs = juce::jlimit ((float) rect.getX(), (float) rect.getRight(), finder.frameToX (finder.sampleStart, rect));
            const float xe = juce::jlimit ((float) rect.getX(), (float) rect.getRight(), finder.frameToX (finder.sampleEnd, rect));
            g.fillRect (juce::Rectangle<float> ((float) rect.getX(), top, xs - rect.getX(), (float) rect.getHeight()));
            g.fillRect (juce::Rectangle<float> (xe, top, rect.getRight() - xe, (float) rect.getHeight()));
        }
        if (finder.loopStart < finder.loopEnd)
        {
            juce::Graphics::ScopedSaveState clip (g);
            // Zooming can put either marker far outside the area. The positions stay as they are,
            // so the tint keeps its true extent, and the clip cuts what lies beyond.
            g.reduceClipRegion (rect);
            const float xs = finder.frameToX (finder.loopStart, rect), xe = finder.frameToX (finder.loopEnd, rect);
            g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x1f));
            g.fillRect (juce::Rectangle<float> (xs, top, xe - xs, (float) rect.getHeight()));
            g.setFont (font (9.0f, true));
            // The direction turns each flag into the loop: 1 points right from the start, -1 left
            // from the end.
            for (auto [px, colour, mode, dir, label] : { std::tuple { xs, startColour, 1, 1.0f, "S" }, { xe, endColour, 2, -1.0f, "E" } })
            {
                // The letter stays inside the overview at either end.
                const float lx = dir > 0 ? juce::jmin (px + 2, (float) rect.getRight() - 22) : juce::jmax (px - 14, (float) rect.getX() + 2);
                const juce::Rectangle<float> letterRoom (lx, top + 1, dir > 0 ? 20.0f : 14.0f, 11);
                // Over the waveform and the shades beside the marker line, the letter lies on a
                // plate of the ground its colour was made readable on.
                const float letterWidth = g.getCurrentFont().getStringWidthFloat (label) + 4.0f;
                g.setColour (DS::BG2);
                g.fillRect (dir > 0 ? letterRoom.withWidth (letterWidth).translated (-1.0f, 0.0f)
                                    : letterRoom.withLeft (letterRoom.getRight() - letterWidth).translated (1.0f, 0.0f));
                // Line, flag and letter share this colour, made readable on the same ground as the
                // letter's plate.
                g.setColour (Contrast::readable (colour, DS::BG2, 7.0));
                g.fillRect (juce::Rectangle<float> (px, top, 1.0f, (float) rect.getHeight()));
                juce::Path tri;
                // For an end marker at 400 the corners lie at 400 and 392 on the top edge and 12
                // pixels down the line.
                tri.addTriangle (px, top, px + 8.0f * dir, top, px, top + 12.0f);
                g.fillPath (tri);
                g.drawText (label, letterRoom, dir > 0 ? juce::Justification::centredLeft : juce::Justification::centredRight);
            }
        }
        // Drawn after the loop's markers, so these lie on top where both stand on the same frame.
        if (finder.sampleStart < finder.sampleEnd)
        {
            juce::Graphics::ScopedSaveState clip (g);
            g.reduceClipRegion (rect);
            g.setFont (font (9.0f, true));
            for (auto [f, colour, mode, label] : { std::tuple { finder.sampleStart, juce::Colours::white, 3, "SS" },
                                                  { finder.sampleEnd, rangeEndColour, 4, "SE" } })
            {
                const float px = finder.frameToX (f, rect);
                g.setColour (ink (colour, DS::BG2));
                // Dashes of 3 pixels with gaps of 3 set these lines apart from the loop's solid
                // ones.
                const float dashes[] = { 3.0f, 3.0f };
                g.drawDashedLine (juce::Line<float> (px, top, px, bottomY), dashes, 2, 1.4f);
                juce::Path diamond;
                // The diamond is centred 4 pixels above the bottom edge; its lowest tip reaches 2
                // pixels below and is cut by the clip.
                diamond.startNewSubPath (px, bottomY - 10);
                diamond.lineTo (px + 6, bottomY - 4);
                diamond.lineTo (px, bottomY + 2);
                diamond.lineTo (px - 6, bottomY - 4);
                diamond.closeSubPath();
                g.fillPath (diamond);
                // Centres the 24 pixel label on its line and keeps it 2 pixels inside the area.
                // From 8 to 808 its left side may run from 10 to 782. The inner jmax keeps the
                // upper limit from falling under the lower one in a very narrow area, as jlimit
                // requires.
                const float lx = juce::jlimit ((float) rect.getX() + 2, juce::jmax ((float) rect.getX() + 2, (float) rect.getRight() - 26), px - 12);
                g.drawText (label, juce::Rectangle<float> (lx, bottomY - 22, 24, 10), juce::Justification::centred);
            }
        }
        // The zero level, laid over waveform and tints so that it can be seen through a dense
        // waveform.
        g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x80));
        g.fillRect (rect.getX(), c, rect.getWidth(), 1);
    }
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (rect.toFloat(), 4.0f, 0.8f);
    // The hint stands on a plate of the overview's ground, over the waveform it explains.
    const juce::String hint ("drag S/E (loop) or SS/SE (sample)  -  wheel: zoom  -  shift+wheel: pan  -  cmd+wheel: v-zoom");
    const auto hintFont = font (10.0f, false);
    auto hintArea = rect.reduced (4, 2);
    // The plate is as wide as the text plus 4 pixels on either side, and no larger than the area
    // has room for.
    const auto plate = hintArea.removeFromBottom (juce::jmin (hintArea.getHeight(), 14))
                           .removeFromRight (juce::jmin (hintArea.getWidth(), (int) std::ceil (hintFont.getStringWidthFloat (hint)) + 8));
    g.setColour (DS::BG2);
    g.fillRoundedRectangle (plate.toFloat(), 3.0f);
    g.setColour (ink (DS::TEXT_MID, DS::BG2));
    g.setFont (hintFont);
    g.drawText (hint, plate.reduced (4, 0), juce::Justification::centredRight);
}

// Puts the stretch that leads up to the loop's end beside the one that follows its start. The two
// meet at the middle line as they do when the loop wraps, so a step or kink there shows a poor
// join.
void LoopFinderPicture::drawSeam (juce::Graphics& g, juce::Rectangle<int> rect)
{
    g.setColour (DS::BG2);
    g.fillRoundedRectangle (rect.toFloat(), 4.0f);
    int frames = 0;
    const float* x = finder.shownFrames (frames);
    if (x != nullptr)
    {
        const int half = rect.getWidth() / 2;
        g.setFont (font (11.0f, true));
        // The sides' titles sit over their tinted bands and waveforms: paler than the other texts.
        g.setColour (Contrast::readable (endColour, DS::BG2, 7.0));
        g.drawText ("BEFORE END (loop out)", rect.getX(), rect.getY() + 2, half, 14, juce::Justification::centred);
        g.setColour (Contrast::readable (startColour, DS::BG2, 7.0));
        // The right side takes the odd pixel: a width of 601 splits into 300 and 301.
        g.drawText ("AFTER START (loop in)", rect.getX() + half, rect.getY() + 2, rect.getWidth() - half, 14, juce::Justification::centred);
        const auto plot = [&] (int start, juce::Rectangle<int> box, juce::Colour colour)
        {
            // The top 16 pixels stay free for the side's title.
            const auto bandRect = box.withTrimmedTop (16);
            g.setColour (colour.withAlpha ((juce::uint8) 0x14));
            g.fillRect (bandRect);
            const int cy = bandRect.getY() + bandRect.getHeight() / 2;
            // The vertical zoom is the overview's; the horizontal scale is fixed at 512 frames a
            // side, whatever the view.
            const double amp = finder.view.verticalZoom * (bandRect.getHeight() / 2 - 3);
            juce::Path path;
            for (int j = 0; j < box.getWidth(); ++j)
            {
                // Reads one frame per column: on a side 256 pixels wide, column 100 shows the
                // frame 200 after the start. Past the sample's end the last frame repeats, which
                // gives a flat line.
                const int f = juce::jlimit (0, frames - 1, start + (int) ((double) j / box.getWidth() * 512));
                const auto px = (float) (box.getX() + j), py = (float) (cy - amp * x[f]);
                if (j == 0) path.startNewSubPath (px, py);
                else path.lineTo (px, py);
            }
            juce::Graphics::ScopedSaveState clip (g);
            // Keeps a strongly zoomed curve out of the titles above and the other side.
            g.reduceClipRegion (bandRect);
            g.setColour (colour);
            g.strokePath (path, juce::PathStrokeType (1.8f));
            g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x66));
            g.fillRect (bandRect.getX(), cy, bandRect.getWidth(), 1);
        };
        // An end at 10000 starts this side at 9488. An end under 512 has too few frames before it,
        // so the side starts at frame 0.
        plot (juce::jmin (finder.loopEnd < 512 ? 0 : finder.loopEnd - 512, frames - 1), rect.withWidth (half), endColour);
        plot (juce::jlimit (0, frames - 1, finder.loopStart), rect.withTrimmedLeft (half), startColour);
        g.setColour (DS::BORDER2);
        g.fillRect (rect.getX() + half, rect.getY() + 16, 1, rect.getHeight() - 16);
        // The jump in level from the loop's end back to its start. The end may equal the frame
        // count, as after dragging the whole loop to the right, so the index is limited before
        // reading.
        const float d = std::abs (x[juce::jlimit (0, frames - 1, finder.loopEnd)] - x[juce::jlimit (0, frames - 1, finder.loopStart)]);
        // Under 0.02 the figure takes the start marker's colour, under 0.1 yellow, else the end
        // marker's. Levels of 0.25 and 0.2 differ by 0.05 and give yellow.
        g.setColour (ink (d < 0.02f ? startColour : d < 0.1f ? juce::Colour (0xffffd166) : endColour, DS::BG2));
        g.setFont (font (9.5f, false));
        g.drawText ("amp diff: " + juce::String (d, 3), rect.getX() + half - 40, rect.getBottom() - 14, 80, 12,
                    juce::Justification::centred);
    }
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (rect.toFloat(), 4.0f, 0.8f);
}

// Shows how well the current loop joins, as a bar and a percentage, followed by the note of a
// refused search if there is one. While a search runs the bar is empty and a text takes the
// figure's place.
void LoopFinderPicture::drawQuality (juce::Graphics& g, juce::Rectangle<int> rect)
{
    g.setFont (font (11.0f, true));
    auto row = rect;
    g.setColour (DS::TEXT_MID);
    g.drawText ("MATCH", takeLeft (row, 70), juce::Justification::centredLeft);
    // The full bar is 200 pixels, or whatever the caption leaves in a narrow row.
    const int b = juce::jmax (juce::jmin (row.getWidth(), 200), 0);
    const juce::Rectangle<float> bar ((float) row.getX(), (float) rect.getY() + 4, (float) b, (float) juce::jmax (rect.getHeight() - 8, 0));
    g.setColour (DS::BG1);
    g.fillRoundedRectangle (bar, 3.0f);
    const bool busy = finder.isSearching();
    const float q = busy ? 0.0f : finder.quality;
    g.setColour (q > 0.75f ? juce::Colour (0xff4ade80) : q > 0.45f ? juce::Colour (0xffffd166) : juce::Colour (0xfff72585));
    // A quality of 0.5 fills 100 of 200 pixels in yellow, since it lies over 0.45 but not over
    // 0.75.
    g.fillRoundedRectangle (bar.withWidth (juce::jmax (b * q, 0.0f)), 3.0f);
    row.removeFromLeft (b);
    g.setColour (DS::TEXT_MID);
    row.removeFromLeft (8);
    // The cast cuts the fraction off, so 0.999 reads 99 % and 100 % stands for a full match only.
    const auto percent = busy ? juce::String ("searching...") : juce::String ((int) (q * 100.0f)) + " %";
    // The text takes the whole rest of the row unless the note has to follow; then the figure gets
    // 48 pixels.
    g.drawText (percent, takeLeft (row, busy || finder.autoFind.refusedNote.isEmpty() ? row.getWidth() : 48), juce::Justification::centredLeft);
    if (! busy && finder.autoFind.refusedNote.isNotEmpty())
    {
        g.setColour (ink (juce::Colour (0xfff72585)));
        // One line, its letters narrowed to no less than 0.9 of their width to make the note fit.
        g.drawFittedText (finder.autoFind.refusedNote, row, juce::Justification::centredLeft, 1, 0.9f);
    }
}

// Writes the four marker positions in frames and the loop's length, in the markers' own colours.
void LoopFinderPicture::drawInfo (juce::Graphics& g, juce::Rectangle<int> rect)
{
    g.setFont (font (11.0f, true));
    auto row = rect;
    const auto* s = finder.shownSample();
    // Without a sample or a usable rate, 44100 stands in, which also keeps the division below from
    // being by zero.
    const double rate = s != nullptr && s->sampleRate > 0.0 ? s->sampleRate : 44100.0;
    const int length = finder.loopEnd - finder.loopStart;
    // At a rate of 44100 a loop of 22050 frames reads 500.0 ms. The last slot is wider than a row,
    // so takeLeft gives it all that is left.
    const std::tuple<juce::String, juce::Colour, int> texts[] = {
        { "S: " + juce::String (finder.loopStart) + " smp", startColour, 140 },
        { "E: " + juce::String (finder.loopEnd) + " smp", endColour, 140 },
        { "SS: " + juce::String (finder.sampleStart), juce::Colours::white, 100 },
        { "SE: " + juce::String (finder.sampleEnd), rangeEndColour, 100 },
        { "len: " + juce::String (length) + " smp  (" + juce::String (length / rate * 1000.0, 1) + " ms)", DS::TEXT_MID, 100000 } };
    for (const auto& [text, colour, w] : texts)
    {
        // This row lies directly on the window's ground, so ink keeps its default background here.
        g.setColour (ink (colour));
        g.drawText (text, takeLeft (row, w), juce::Justification::centredLeft);
    }
}
