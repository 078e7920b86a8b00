/*
 * Draws a small movable panel with the last note, its pitch deviation and the master loudness.
 * While the panel shows, frameTick() runs the pitch analysis, refreshes the text properties and
 * asks for a repaint; paint() then reads the values once and passes them to the kept layer along
 * with whether its key changed. The note comes from the edited layer, the cents from the pitch
 * analyser and the loudness from the master meter.
 */
#include "ui/sampler/TunerLUFSView.h"
#include "engines/sampler/SampleMapping.h"
#include "core/metering/PitchAnalyzer.h"
#include "engines/sampler/SamplerEngine.h"
#include <cmath>

namespace
{
/** The panel's ground, nearly opaque. */
constexpr juce::uint32 ground = 0xDD080A10;

} // namespace

TunerLUFSView::TunerLUFSView (SamplerSide p) : processor (p)
{
    setName ("tunerPanel");
    setOpaque (false);
    setSize (260, 170);
    updateProps();
}

TunerLUFSView::~TunerLUFSView() = default;

juce::String TunerLUFSView::noteText (int note)
{
    return note >= 0 ? SampleMapping::noteName (note) : juce::String ("--");
}

juce::String TunerLUFSView::centsText (bool valid, float cents)
{
    if (! valid)
        return "play a note...";
    // The integer part keeps its own sign: -0.4 reads "0 c", -3.7 "-3 c", +0.4 "+0 c".
    return (cents >= 0.0f ? "+" : "") + juce::String ((int) cents) + " c";
}

// The limit is exclusive: 4.9 cents either way is green, 5.0 is amber.
juce::Colour TunerLUFSView::centsColour (float cents)
{
    return juce::Colour (std::abs (cents) < 5.0f ? 0xFF44EE88 : 0xFFCC7700);
}

juce::Colour TunerLUFSView::loudnessColour (float lufs)
{
    // Both thresholds are exclusive: exactly -9 is yellow and exactly -18 is green.
    return juce::Colour (lufs > -9.0f ? 0xFFDD3322 : lufs > -18.0f ? 0xFFFFFF00 : 0xFF33CC77);
}

bool TunerLUFSView::frameTick()
{
    const int layer = juce::jlimit (0, 3, processor.editLayer.load());
    // The analysis runs before updateProps(), so the properties carry this tick's reading rather
    // than the last one's.
    processor.pitchAnalyzer.runAnalysis (processor.samplerLayers[(size_t) layer].lastNote.load());
    ++analyses;
    updateProps();
    repaint();
    return true;
}

void TunerLUFSView::updateProps()
{
    const int layer = juce::jlimit (0, 3, processor.editLayer.load());
    getProperties().set ("note", noteText (processor.samplerLayers[(size_t) layer].lastNote.load()));
    getProperties().set ("cents", centsText (processor.pitchAnalyzer.valid.load(), processor.pitchAnalyzer.cents.load()));
}

void TunerLUFSView::mouseDown (const juce::MouseEvent& e)
{
    if (e.x > getWidth() - 24 && e.y <= 23)
    {
        setVisible (false);
        return;
    }
    dragStartPosition = getPosition();
    dragStartMouse = e.getScreenPosition();
}

void TunerLUFSView::mouseDrag (const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Screen positions are used because the panel moves under the pointer, which would shift local
    // coordinates during the drag.
    auto pos = dragStartPosition + (e.getScreenPosition() - dragStartMouse);
    // The upper bound is applied first and 0 last, so a parent smaller than the panel pins it at
    // 0: 200 - 260 = -60 becomes 0.
    pos.x = juce::jmax (0, juce::jmin (pos.x, parent->getWidth() - getWidth()));
    pos.y = juce::jmax (0, juce::jmin (pos.y, parent->getHeight() - getHeight()));
    setTopLeftPosition (pos);
}

void TunerLUFSView::paint (juce::Graphics& g)
{
    const int layer = juce::jlimit (0, 3, processor.editLayer.load());
    const int note = processor.samplerLayers[(size_t) layer].lastNote.load();
    const bool valid = processor.pitchAnalyzer.valid.load();
    const float cents = processor.pitchAnalyzer.cents.load();
    const float lufs = processor.meters[(size_t) SamplerSide::masterMeter].getLufs();
    // The key must hold every value paintPanel() draws from; one left out would let an old picture
    // stay. Each reading is loaded once above so that key and picture agree.
    shown.begin();
    shown.add (getWidth()).add (getHeight()).add (note).add ((int) valid).add ((double) cents).add ((double) lufs);
    panel.draw (g, shown.changed(), [&] (juce::Graphics& pg) { paintPanel (pg, note, valid, cents, lufs); });
}

void TunerLUFSView::paintPanel (juce::Graphics& g, int note, bool valid, float cents, float lufs)
{
    const int w = getWidth(), h = getHeight();
    const int cw = juce::jmax (w - 24, 0);
    int y = 8;
    const int bottom = 8 + juce::jmax (h - 16, 0);
    // Hands out rows from the top down, advancing y. A row that would pass the bottom shrinks, to
    // zero if needed: at height 100 the bottom is 92, where the cents bar starts, so it gets no
    // height.
    auto row = [&] (int want, int gap)
    {
        const int rh = juce::jlimit (0, juce::jmax (0, bottom - y), want);
        const juce::Rectangle<int> r (12, y, cw, rh);
        y += rh + gap;
        return r;
    };
    const auto title = row (16, 4), noteRow = row (32, 4), centsRow = row (26, 2), bar = row (16, 10), lufsLabel = row (14, 0),
               lufsBar = row (14, 0);

    g.setColour (juce::Colour (ground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    g.setColour (juce::Colour (0xFF2A3040));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax ((float) w - 1.0f, 0.0f), juce::jmax ((float) h - 1.0f, 0.0f), 8.0f, 1.0f);

    g.setColour (juce::Colour (0xFF4CC9F0));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText ("TUNER  |  LUFS", title, juce::Justification::centredLeft, false);
    g.setColour (juce::Colour (0xFF556677));
    g.setFont (juce::Font (11.0f));
    g.drawText ("x", title, juce::Justification::centredRight, false);

    g.setColour (note >= 0 ? juce::Colour (0xFF44EE88) : juce::Colour (0xFF334455));
    g.setFont (juce::Font (26.0f, juce::Font::bold));
    g.drawText (noteText (note), noteRow, juce::Justification::centredLeft, false);

    if (valid)
    {
        g.setColour (centsColour (cents));
        g.setFont (juce::Font (20.0f, juce::Font::bold));
    }
    else
    {
        g.setColour (juce::Colour (0xFF334455));
        g.setFont (juce::Font (13.0f));
    }
    g.drawText (centsText (valid, cents), centsRow, juce::Justification::centred, false);

    g.setColour (juce::Colour (0xFF1A2030));
    g.fillRoundedRectangle (bar.toFloat(), 3.0f);
    const int half = cw / 2;
    if (valid)
    {
        const float c = juce::jlimit (-100.0f, 100.0f, cents);
        // Maps -100..100 cents to 0..cw; the fill runs between the centre and pos. At width 260,
        // cw is 236 and half 118: +50 cents gives pos 177, a 59 px fill to the right, and -50
        // gives pos 59, the same to the left.
        const int pos = (int) ((c + 100.0f) / 200.0f * (float) cw);
        g.setColour (std::abs (cents) < 5.0f ? juce::Colour (0xD944EE88) : juce::Colour (0xD9CC7700));
        g.fillRoundedRectangle ((float) (12 + juce::jmin (half, pos)), (float) bar.getY() + 2.0f, (float) std::abs (pos - half),
                                juce::jmax (0.0f, (float) bar.getHeight() - 4.0f), 2.0f);
    }
    g.setColour (juce::Colour (0xFF556677));
    // Drawn after the fill so that the centre line stays visible.
    g.fillRect (12 + half, bar.getY(), 1, bar.getHeight());
    g.setColour (juce::Colour (0xFF334455));
    // The ticks stand at -50, 0 and +50 cents on the bar's scale.
    for (double f : { 0.25, 0.5, 0.75 })
        g.fillRect (12 + (int) (cw * f), bar.getBottom() - 4, 1, 4);

    g.setColour (juce::Colour (0xFF778899));
    g.setFont (juce::Font (10.0f));
    g.drawText ("MASTER LUFS", lufsLabel, juce::Justification::centredLeft, false);
    g.setColour (juce::Colours::white);
    g.drawText (lufs <= -60.0f ? juce::String ("-inf") : juce::String (lufs, 1), lufsLabel, juce::Justification::centredRight, false);
    g.setColour (juce::Colour (0xFF1A2030));
    g.fillRoundedRectangle (lufsBar.toFloat(), 3.0f);
    // The bar runs from -60 (empty) to 0 (full), so -15 fills three quarters of the width; -60 is
    // also where the text turns to "-inf".
    g.setColour (loudnessColour (lufs));
    g.fillRoundedRectangle ((float) lufsBar.getX(), (float) lufsBar.getY(),
                            juce::jlimit (0.0f, 1.0f, (lufs + 60.0f) / 60.0f) * (float) cw, (float) lufsBar.getHeight(), 3.0f);
}
