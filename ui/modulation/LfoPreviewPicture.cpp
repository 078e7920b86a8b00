/*
 * Paints the preview back to front: background, grids, centre line, the curve with its points,
 * then cursor, hint and outline. Nothing is kept between calls; the geometry comes from the
 * preview's own conversions, and phase and shape are read again at each paint. The value under the
 * cursor is computed here from the same phase and shape, which puts the dot on the drawn curve.
 */
#include "ui/modulation/LfoPreviewPicture.h"
#include "core/realtime/LiveSources.h"
#include "ui/modulation/LfoPreview.h"
#include "ui/style/Palette.h"

void LfoPreviewPicture::paint (juce::Graphics& g)
{
    constexpr float margin = LfoPreview::margin;
    const float w = (float) preview.getWidth(), h = (float) preview.getHeight();
    const auto r = preview.plot();
    const float W = r.getWidth(), H = r.getHeight(), cy = r.getCentreY();

    g.setColour (DS::onStyle (juce::Colour (0xff0a0806)));
    g.fillRoundedRectangle (preview.getLocalBounds().toFloat(), 4.0f);

    if (preview.data != nullptr)
    {
        g.setColour (DS::onStyle (juce::Colour (0xff14110e)));
        // Fine grid in 32nds. The cast to int puts each one-pixel line on a whole pixel so that it
        // stays sharp: with W = 200, j = 5 gives 4 + 31.25 = 35.25, drawn at 35. The size tests
        // skip lines that would have no length.
        for (int j = 1; j <= 31; ++j)
        {
            if (H > 0.0f)
                g.fillRect ((float) (int) (margin + (float) j / 32.0f * W), margin, 1.0f, H);
            if (W > 0.0f)
                g.fillRect (margin, (float) (int) (margin + (float) j / 32.0f * H), W, 1.0f);
        }
        g.setColour (DS::onStyle (juce::Colour (0xff201a14)));
        // The cell lines follow the preview's grid and go over the fine ones. The loop leaves out
        // both plot edges, and a count of 1 or less draws nothing, so n is never zero as a
        // divisor.
        const int n = preview.gridCells();
        if (H > 0.0f)
            for (int j = 1; j < n; ++j)
                g.fillRect ((float) (int) (margin + (float) j / (float) n * W), margin, 1.0f, H);
        if (W > 0.0f)
            for (int j = 1; j <= 7; ++j)
                g.fillRect (margin, (float) (int) (margin + (float) j / 8.0f * H), W, 1.0f);
    }
    if (W > 0.0f)
    {
        g.setColour (DS::onStyle (juce::Colour (0xff2a2018)));
        g.fillRect (margin, (float) (int) cy, W, 1.0f);
    }
    // Without data only the background and the centre line appear; everything below dereferences
    // it.
    if (preview.data == nullptr)
        return;

    const float A = preview.amplitude();
    // The phase is read once, so the cursor line and the dot agree within one paint. Relaxed order
    // is enough for a single number that is only displayed; the index is held to the four slots.
    const float phase = LfoLivePhase::value[(size_t) juce::jlimit (0, 3, preview.lfoIndex)].load (std::memory_order_relaxed);
    float live = 0.0f;
    juce::String text;
    const int n = preview.count();
    if (n > 0)
    {
        juce::Path shape;
        shape.startNewSubPath (preview.drawnAt (0));
        for (int i = 1; i < n; ++i)
            shape.lineTo (preview.drawnAt (i));
        g.setColour (juce::Colour (0xff4cc9f0));
        g.strokePath (shape, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
        for (int i = 0; i < n; ++i)
        {
            const auto c = preview.drawnAt (i);
            const bool selected = preview.selection.contains (i);
            if (selected)
            {
                g.setColour (juce::Colour (0x59ffb020));
                g.fillEllipse (c.x - 8, c.y - 8, 16, 16);
            }
            // White for the dragged point wins over the selection's amber, though the halo above
            // still shows.
            g.setColour (i == preview.dragIndex ? juce::Colours::white
                         : selected                 ? juce::Colour (0xffffb020)
                                                    : juce::Colour (0xd94cc9f0));
            g.fillEllipse (c.x - 5, c.y - 5, 10, 10);
            g.setColour (DS::onStyle (juce::Colour (0xff0a0806)));
            g.fillEllipse (c.x - 2.5f, c.y - 2.5f, 5, 5);
        }
        if (preview.selecting)
        {
            g.setColour (juce::Colour (0x26ffb020));
            g.fillRect (preview.band);
            g.setColour (juce::Colour (0xb2ffb020));
            g.drawRect (preview.band, 1.0f);
        }
        const auto& pts = preview.data->points;
        const float tFirst = pts[0].t.load(), tLast = pts[(size_t) n - 1].t.load();
        // Outside the points the curve is flat: the first value holds up to the first point, the
        // last from the last point on. A single point therefore gives a constant.
        live = pts[0].v.load();
        if (n > 1 && phase >= tLast)
            live = pts[(size_t) n - 1].v.load();
        else if (n > 1 && phase > tFirst)
            for (int i = 0; i + 1 < n; ++i)
            {
                const float ta = pts[(size_t) i].t.load(), tb = pts[(size_t) i + 1].t.load();
                // The interval is closed on the left and open on the right, so of two points at
                // the same time the later one wins. With (0, 0), (0.5, 1), (0.5, -1), (1, 0),
                // phase 0.25 gives 0.5, and phase 0.5 skips the empty segment and gives -1.
                if (ta <= phase && phase < tb)
                {
                    const float va = pts[(size_t) i].v.load(), vb = pts[(size_t) i + 1].v.load();
                    live = tb - ta > 0.0f ? va + (vb - va) * (phase - ta) / (tb - ta) : va;
                    break;
                }
            }
        text = preview.selection.isEmpty() ? juce::String ("CUSTOM  |  dbl-click: add/remove  |  drag empty: select")
                                           : juce::String (preview.selection.size()) + " selected  |  Del / right-click to remove";
    }
    else
    {
        const int wave = preview.data->wave.load();
        // One sample per whole pixel. m is also the divisor, hence the test, and stopping before m
        // keeps x below 1 as waveValue requires.
        const int m = (int) W;
        if (m > 0)
        {
            juce::Path shape;
            // A path start or line takes three floats, so reserving up front avoids regrowing the
            // path on each paint.
            shape.preallocateSpace (3 * m + 3);
            shape.startNewSubPath (margin, cy - LfoPreview::waveValue (wave, 0.0f) * A);
            for (int i = 1; i < m; ++i)
                shape.lineTo (margin + (float) i, cy - LfoPreview::waveValue (wave, (float) i / (float) m) * A);
            g.setColour (juce::Colour (0xff4cc9f0));
            g.strokePath (shape, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        live = LfoPreview::waveValue (wave, phase);
        text = "dbl-click to draw custom shape";
    }

    g.setColour (DS::onStyle (juce::Colours::white.withAlpha ((juce::uint8) 0xcc)));
    const float x = margin + phase * W;
    if (H > 0.0f)
        g.fillRect ((float) (int) x, margin, 1.0f, H);
    // Screen y grows downwards, so the value is subtracted from the centre; 3.5 is half the dot's
    // size.
    g.fillEllipse (x - 3.5f, cy - live * A - 3.5f, 7.0f, 7.0f);

    g.setColour (DS::TEXT_LO);
    g.setFont (juce::Font (9.0f));
    g.drawText (text, juce::Rectangle<float> (margin, 5.0f, W, 11.0f), juce::Justification::centred, false);

    g.setColour (juce::Colour (0x2e4cc9f0));
    // The half-pixel inset keeps the thin outline inside the bounds, and the floor at 0 covers a
    // preview under one pixel wide or high.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 4.0f, 0.8f);
}
