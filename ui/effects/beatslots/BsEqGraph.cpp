/*
 * Draws an equaliser's response with three band points and turns mouse drags into stored band
 * values. Each band takes three consecutive entries of the slot's `bs`: frequency, Q, gain.
 * resized() lays out one test frequency per pixel, paint() reads the values back from the slot and
 * has eqResponse fill the decibels, and the mouse methods write to the same entries. No copy of
 * the settings is kept between paints, so edits made elsewhere appear at the next repaint.
 */
#include "ui/effects/beatslots/BsEqGraph.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/style/Palette.h"
#include <array>
#include <cmath>

namespace
{
// The response is computed for this fixed rate; the rate the effect plays at is not consulted.
constexpr double graphRate = 48000.0;
constexpr int numBands = 3;
}

BsEqGraph::BsEqGraph (FxSlotParams& s, std::function<void()> changed) : slot (&s), onChange (std::move (changed))
{
    setName ("graph");
}

BsEqGraph::~BsEqGraph() = default;

float BsEqGraph::yOfGain (float value, int height) noexcept
{
    // A gain of 0..1 stands for -20..+20 dB on an axis 48 dB tall. At height 160, 0.5 gives y = 80
    // and 1.0 gives about 13, so a point never reaches the edge.
    return (0.5f - (2.0f * value - 1.0f) * 20.0f / 48.0f) * (float) height;
}

void BsEqGraph::resized()
{
    // The frequencies depend on the width only; the paths keep their storage between paints.
    const int w = getWidth();
    // At least two entries are kept, so paint() has a segment to draw even at width 0 or 1.
    const int n = w >= 3 ? w : 2;
    freqs.resize ((size_t) n);
    dbs.resize ((size_t) n);
    // 800 is 16 kHz / 20 Hz. The exponent is x / width, the scale xOfFrequency uses for the
    // points, so curve and points share one axis.
    for (int k = 0; k < n; ++k)
        freqs[(size_t) k] = (float) (20.0 * std::pow (800.0, (double) k / (double) juce::jmax (w, 1)));
    // A path point takes three floats; the spare room covers the extra corners and the closing
    // mark.
    fill.preallocateSpace (3 * (n + 4));
    curve.preallocateSpace (3 * (n + 2));
}

void BsEqGraph::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (freqs.empty())
        resized();
    // One snapshot serves both the curve and the points, so they agree within a paint even if a
    // value changes meanwhile.
    std::array<float, 9> values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = slot->bs[i].load();

    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);

    g.setColour (SynthUI::BORDER);
    if (h > 0)
        for (float at : { 0.2407676f, 0.58522815f, 0.9296887f })   // 100 Hz, 1 kHz, 10 kHz
            g.fillRect ((int) std::round ((float) w * at), 0, 1, h);
    if (w > 0)
        for (float at : { 0.75f, 0.5f, 0.25f })                     // -12, 0, +12 dB
            g.fillRect (0, (int) std::round ((float) h * at), w, 1);

    const int n = (int) freqs.size();
    BeatSlotsFx::eqResponse (values.data(), graphRate, freqs.data(), dbs.data(), n);
    const float mid = (float) h * 0.5f;
    fill.clear();
    curve.clear();
    // The outline starts and ends on the 0 dB line, so the filled area lies between that line and
    // the curve.
    fill.startNewSubPath (0.0f, mid);
    for (int k = 0; k < n; ++k)
    {
        const float y = yOfDb (dbs[(size_t) k], h);
        fill.lineTo ((float) k, y);
        if (k == 0)
            curve.startNewSubPath (0.0f, y);
        else
            curve.lineTo ((float) k, y);
    }
    fill.lineTo ((float) (n - 1), mid);
    fill.closeSubPath();
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e));
    g.fillPath (fill);
    g.setColour (SynthUI::ACCENT);
    g.strokePath (curve, juce::PathStrokeType (1.6f));

    static const char* const noms[numBands] = { "LOW", "MID", "HIGH" };
    g.setFont (juce::Font (9.0f));
    for (int b = 0; b < numBands; ++b)
    {
        const float x = xOfFrequency (values[(size_t) (3 * b)], w);
        const float y = yOfGain (values[(size_t) (3 * b + 2)], h);
        // Nothing resets dragBand on release, so the last grabbed band stays highlighted.
        const bool grabbed = b == dragBand;
        g.setColour (grabbed ? juce::Colours::white : SynthUI::TEXT_MID);
        g.drawEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f, grabbed ? 2.0f : 1.2f);
        g.drawText (noms[b], (int) std::round (x) - 20, (int) std::round (y) - 18, 40, 11, juce::Justification::centred, true);
    }
}

void BsEqGraph::mouseDown (const juce::MouseEvent& e)
{
    const int w = getWidth(), h = getHeight();
    float best = 1.0e9f;
    int band = -1;
    for (int b = 0; b < numBands; ++b)
    {
        const float dx = (float) e.x - xOfFrequency (slot->bs[(size_t) (3 * b)].load(), w);
        const float dy = (float) e.y - yOfGain (slot->bs[(size_t) (3 * b + 2)].load(), h);
        const float d = std::sqrt (dx * dx + dy * dy);
        if (d < best)   // strictly smaller: on equal distances the lower band stays
        {
            best = d;
            band = b;
        }
    }
    dragBand = band;
    if (band < 0)
        return;   // only when a value is not a number
    downX = e.x;
    downY = e.y;
    // Drags are measured from these press values, not step by step, so a drag past a limit and
    // back returns to the same value.
    startFreq = slot->bs[(size_t) (3 * band)].load();
    startQ = slot->bs[(size_t) (3 * band + 1)].load();
    startGain = slot->bs[(size_t) (3 * band + 2)].load();
    repaint();
}

void BsEqGraph::mouseDrag (const juce::MouseEvent& e)
{
    if (dragBand < 0)
        return;
    const auto b = (size_t) (3 * dragBand);
    const float dx = (float) (e.x - downX) / (float) juce::jmax (getWidth(), 1);
    if (e.mods.isShiftDown())
        slot->bs[b + 1].store (juce::jlimit (0.0f, 1.0f, startQ + dx));
    else
    {
        slot->bs[b].store (juce::jlimit (0.0f, 1.0f, startFreq + dx));
        const float dy = (float) (downY - e.y) / (float) juce::jmax (getHeight(), 1);
        // The factor 48/40 undoes the scale of yOfGain, so the point stays under the mouse: at
        // height 160, 16 px up adds 0.12, which is 4.8 dB or 16 px.
        slot->bs[b + 2].store (juce::jlimit (0.0f, 1.0f, startGain + dy * 48.0f / 40.0f));
    }
    repaint();
    if (onChange)
        onChange();
}
