/*
 * Edits the expression matrix of the selected sampler layer and draws the live effect of the
 * sounding notes around the sliders. User edits go straight from the slider callbacks into the
 * layer's modMatrix, and syncFromState() carries values the other way without notification. It
 * must be called after a layer switch, because the callbacks follow the new layer at once while
 * the sliders still show the old values. geometry() is shared by resized() and paint(), which
 * keeps the drawn meters and bars in line with the sliders. The poll enters through frameTick(),
 * which repaints only when there is something to move.
 */
#include "ui/routing/ModMatrixEditor.h"
#include "core/midi/MPENoteState.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/SliderBinding.h"
#include "ui/modulation/ModulationTarget.h"
#include <algorithm>

namespace
{
const juce::Colour background (0xff0e1420), rule (0xff1a2030), frame (0xff1e2840), meterTrack (0xff0a0f18),
    labelGround (0xff151e30);

juce::Font bold (float height)
{
    return juce::Font (height, juce::Font::bold);
}
} // namespace

// The index is the matrix row, in the same order as the sums in liveSources(). An index out of
// range gives an empty string.
juce::String ModMatrixEditor::modSourceName (int source)
{
    static const char* const names[] = { "Timbre", "Pressure", "PitchBend", "Velocity" };
    return juce::isPositiveAndBelow (source, numSources) ? names[source] : "";
}

juce::String ModMatrixEditor::destinationName (int destination)
{
    static const char* const names[] = { "Filter Cutoff", "Filter Reso", "Volume", "Pitch" };
    return juce::isPositiveAndBelow (destination, numDestinations) ? names[destination] : "";
}

juce::Colour ModMatrixEditor::rowColour (int source)
{
    static const juce::uint32 colours[] = { 0xffe74c3c, 0xff2ecc71, 0xff4cc9f0, 0xff4ade80 };
    // An index out of range is clamped to the nearest row's colour, unlike the names, which come
    // back empty.
    return juce::Colour (colours[juce::jlimit (0, numSources - 1, source)]);
}

ModMatrixEditor::Geometry ModMatrixEditor::geometry (int width, int height) noexcept
{
    Geometry g;
    // 104 is the 56 px of title and column headings plus 48 px for the two slew rows. A height of
    // 304 gives rows of 50 px.
    g.rowHeight = (height - 104) / 4;
    // One sixth of the width, but at least 90 px. At width 800 the label takes 133 and each column
    // 166, and the integer division leaves 3 px over at the right edge.
    g.labelWidth = width / 6 >= 91 ? width / 6 : 90;
    g.columnWidth = (width - g.labelWidth) / 4;
    return g;
}

juce::Rectangle<int> ModMatrixEditor::Geometry::cell (int s, int d) const
{
    // Centres the 18 px slider in its row: with rows of 50 px, the first one starts at y 56 + 16 =
    // 72. That leaves the bottom of the row free for the bar paint() draws there.
    return { labelWidth + d * columnWidth + 6, 56 + s * rowHeight + (rowHeight - 18) / 2, columnWidth - 12, 18 };
}

juce::Rectangle<int> ModMatrixEditor::Geometry::rise (int d) const
{
    // Starts 4 px under the last matrix row and uses the same column insets as cell(), so the
    // slews line up under their destination.
    return { labelWidth + d * columnWidth + 6, 4 * rowHeight + 60, columnWidth - 12, 20 };
}

juce::Rectangle<int> ModMatrixEditor::Geometry::fall (int d) const
{
    return { labelWidth + d * columnWidth + 6, 4 * rowHeight + 82, columnWidth - 12, 20 };
}

ModMatrixEditor::ModMatrixEditor (OndavellProcessor& p) : processor (p)
{
    setName ("modMatrixPage");
    for (int s = 0; s < numSources; ++s)
        for (int d = 0; d < numDestinations; ++d)
        {
            auto& c = cell (s, d);
            c.setName ("matrixCell" + juce::String (s + 1) + juce::String (d + 1));
            // The two thumbs are the amounts at source values 0 and 1; JUCE keeps the lower one
            // from passing the upper.
            c.setSliderStyle (juce::Slider::TwoValueHorizontal);
            c.setRange (-1.0, 1.0, 0.01);
            // With both ends at 0, cellAmount() is 0 for any source value, so the cell has no
            // effect.
            c.setMinAndMaxValues (0.0, 0.0, juce::dontSendNotification);
            c.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            c.setColour (juce::Slider::trackColourId, juce::Colour (0xff1a2030));
            c.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0d1018));
            c.setColour (juce::Slider::thumbColourId, rowColour (s));
            c.setColour (juce::Slider::rotarySliderFillColourId, rowColour (s).withAlpha ((juce::uint8) 0x99));
            c.setTooltip (modSourceName (s) + " to " + destinationName (d));
            // Each callback reads the edited layer when it runs.
            c.onValueChange = [this, s, d, &c]
            {
                // The callback doesn't say which thumb moved, so both ends are written. Capturing
                // c by reference works because the cells are array members and keep their address
                // as long as the page lives.
                auto& m = layer().modMatrix;
                m.min[s][d] = (float) c.getMinValue();
                m.max[s][d] = (float) c.getMaxValue();
                // The bar under the cell is drawn by the page, not by the slider, and frameTick()
                // doesn't repaint a silent page, so an edit has to ask for it.
                repaint();
            };
            addAndMakeVisible (c);
        }
    for (int d = 0; d < numDestinations; ++d)
        for (int fall = 0; fall < 2; ++fall)
        {
            // One loop sets up both rows of sliders: pass 0 is the rise and pass 1 the fall.
            auto& sl = fall == 0 ? riseSliders[(size_t) d] : fallSliders[(size_t) d];
            sl.setName ((fall == 0 ? "matrixRise" : "matrixFall") + juce::String (d + 1));
            sl.setSliderStyle (juce::Slider::LinearHorizontal);
            sl.setTextBoxStyle (juce::Slider::TextBoxRight, false, 46, 16);
            sl.setColour (juce::Slider::trackColourId, juce::Colour (0xff446688));
            sl.setColour (juce::Slider::thumbColourId, juce::Colour (0xff88aacc));
            sl.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0a0d14));
            sl.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff7799bb));
            sl.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff08090e));
            sl.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
            KnobOptions options;
            options.tooltip = juce::String (fall == 0 ? "Rise" : "Fall") + " time of " + destinationName (d);
            options.onValue = [this, d, fall] (double v)
            {
                // d and fall are captured by value because the loop variables are gone when this
                // runs; the layer is looked up anew on each edit.
                auto& m = layer().modMatrix;
                (fall == 0 ? m.slewRise : m.slewFall)[d] = (float) v;
                return true;
            };
            bindSlider (sl, { slewRow, {}, {}, nullptr }, {}, std::move (options));
            addAndMakeVisible (sl);
        }
    // Comes last because a JUCE slider clamps its values to its current range: before setRange(),
    // a cell would lose its negative amounts.
    syncFromState();
}

ModMatrixEditor::~ModMatrixEditor() = default;

SamplerEngine& ModMatrixEditor::layer() const
{
    // The edited layer's index is loaded once and clamped to 0..3, so the array access stays in
    // range whatever the index holds.
    return processor.samplerLayers[(size_t) juce::jlimit (0, 3, processor.editLayer.load())];
}

void ModMatrixEditor::syncFromState()
{
    const auto& m = layer().modMatrix;
    // Without notification, or loading a layer would run onValueChange and write the values back
    // into it.
    for (int s = 0; s < numSources; ++s)
        for (int d = 0; d < numDestinations; ++d)
            cell (s, d).setMinAndMaxValues (m.min[s][d], m.max[s][d], juce::dontSendNotification);
    // The slews follow the edited layer too, so a switch never shows another layer's times.
    for (int d = 0; d < numDestinations; ++d)
    {
        riseSliders[(size_t) d].setValue (m.slewRise[d], juce::dontSendNotification);
        fallSliders[(size_t) d].setValue (m.slewFall[d], juce::dontSendNotification);
    }
    repaint();
}

std::array<float, ModMatrixEditor::numSources> ModMatrixEditor::liveSources() const
{
    MemberNotes members;
    members.read (processor.mpeChannels);
    std::array<float, numSources> sum {};
    // With no note sounding the sums are exactly 0, which frameTick() relies on, and the division
    // below by the count is avoided.
    if (members.count == 0)
        return sum;
    for (int i = 0; i < members.count; ++i)
    {
        const auto& n = members.notes[(size_t) i];
        sum[0] += n.timbre;
        sum[1] += n.pressure;
        // Maps a bend of -1..+1 to 0..1, so a note without bend counts as 0.5 and sits in the
        // middle of the cell's range.
        sum[2] += (n.pitchBend + 1.0f) * 0.5f;
        sum[3] += n.velocity;
    }
    // A plain average with equal weight for each note: velocities of 0.4 and 0.8 show as 0.6.
    for (auto& v : sum)
        v /= (float) members.count;
    return sum;
}

void ModMatrixEditor::resized()
{
    const auto g = geometry (getWidth(), getHeight());
    for (int s = 0; s < numSources; ++s)
        for (int d = 0; d < numDestinations; ++d)
            cell (s, d).setBounds (g.cell (s, d));
    for (int d = 0; d < numDestinations; ++d)
    {
        riseSliders[(size_t) d].setBounds (g.rise (d));
        fallSliders[(size_t) d].setBounds (g.fall (d));
    }
}

void ModMatrixEditor::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto geo = geometry (w, h);
    const int r = geo.rowHeight, L = geo.labelWidth, c = geo.columnWidth;
    // Read once per paint, so the meters and the bars show the same moment.
    const auto live = liveSources();

    g.fillAll (background);
    g.setColour (juce::Colour (0xff0d1020));
    g.fillRect (0, 0, w, juce::jmin (h, 28));
    g.setColour (juce::Colour (0xff7209b7));
    g.fillRect (0, 0, juce::jmin (w, 4), 28);
    g.setColour (juce::Colour (0xffaa66ff));
    g.setFont (bold (14.5f));
    g.drawText ("MODULATION MATRIX", 12, 0, w - 20, 28, juce::Justification::centredLeft);

    g.setFont (bold (13.5f));
    for (int d = 0; d < numDestinations; ++d)
    {
        g.setColour (juce::Colour (0xff2a3040));
        g.fillRect (L + d * c, 28, c, 28);
        g.setColour (juce::Colour (0xff88aadd));
        g.drawText (destinationName (d), L + d * c, 28, c, 28, juce::Justification::centred);
    }
    if (h > 28)
    {
        g.setColour (rule);
        // Runs to d == numDestinations to draw the line after the last column as well.
        for (int d = 0; d <= numDestinations; ++d)
            g.fillRect (L + d * c, 28, 1, h - 28);
    }

    for (int s = 0; s < numSources; ++s)
    {
        const int y = 56 + s * r;
        const auto colour = rowColour (s);
        g.setColour (juce::Colour (s % 2 == 0 ? 0xff111828 : 0xff0e1420));
        g.fillRect (0, y, w, r);
        // Drawn after the row's fill, which spans the full width and would otherwise cover it.
        g.setColour (labelGround);
        g.fillRect (0, y, L, r);

        g.setColour (meterTrack);
        g.fillRoundedRectangle (4.0f, (float) (y + 4), 8.0f, (float) (r - 8), 2.0f);
        // The clamp keeps the fill inside its track. In a 50 px row the track is 42 px high, so a
        // source at 0.5 fills 21 px.
        const int f = (int) (juce::jlimit (0.0f, 1.0f, live[(size_t) s]) * (float) (r - 8));
        g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
        // The top edge moves up as f grows, so the meter rises from the bottom of its track.
        g.fillRoundedRectangle (4.0f, (float) (y + r - 4 - f), 8.0f, (float) f, 2.0f);

        g.setColour (colour);
        g.setFont (bold (14.0f));
        g.drawText (modSourceName (s), 16, y, L - 16, r, juce::Justification::centredLeft);

        for (int d = 0; d < numDestinations; ++d)
        {
            // The 5 px bar ends just above the row's last pixel line, where the separator is
            // drawn.
            const int tx = L + 3 + d * c, ty = y + r - 6;
            g.setColour (meterTrack);
            g.fillRect (tx, ty, c - 6, 5);
            auto& sl = cell (s, d);
            // A silent source gives the cell's minimum, not 0, so a cell with a raised minimum
            // shows a bar even when no note sounds.
            const float a = cellAmount ((float) sl.getMinValue(), (float) sl.getMaxValue(), live[(size_t) s]);
            if (std::abs (a) > 0.01f)
            {
                // The bar grows from the left for either sign and the colour tells them apart. For
                // a range of -0.5 to 1 and a source at 0.5 the amount is 0.25, which is 40 px of a
                // 160 px track in the positive blue.
                g.setColour (juce::Colour (a > 0.0f ? 0xd94cc9f0 : 0xd9f72585));
                g.fillRect (tx, ty, (int) (std::abs (a) * (float) (c - 6)), 5);
            }
        }
        if (w > 0)
        {
            g.setColour (rule);
            g.fillRect (0, y + r - 1, w, 1);
        }
    }
    if (w > 0)
    {
        g.setColour (frame);
        g.fillRect (0, 4 * r + 58, w, 1);
    }
    g.setFont (bold (9.5f));
    g.setColour (juce::Colour (0xff6688aa));
    // Uses the same offsets as Geometry::rise() and fall(), so the labels stay level with their
    // sliders; change them together.
    g.drawText ("RISE", 4, 4 * r + 60, L - 6, 20, juce::Justification::centredLeft);
    g.drawText ("FALL", 4, 4 * r + 82, L - 6, 20, juce::Justification::centredLeft);
    // Drawn last so that none of the fills above covers the border.
    g.setColour (frame);
    g.drawRect (getLocalBounds(), 1);
}

bool ModMatrixEditor::frameTick()
{
    // Only a sounding note moves the meters and bars; a silent page is drawn once.
    const auto live = liveSources();
    // Comparing with exactly 0 works because liveSources() returns untouched zeros when nothing
    // sounds, while a held note without bend already gives 0.5.
    const bool moving = std::any_of (live.begin(), live.end(), [] (float v) { return v != 0.0f; });
    // The previous state allows one more repaint after the last note ends, which drops the meters
    // to 0; from the next silent tick on, nothing is drawn.
    if (! moving && ! wasMoving)
        return false;
    wasMoving = moving;
    repaint();
    return true;
}
