/*
 * Computes all positions in the editor from its width and height in one pass. The height picks the
 * large or compact sizes, the width decides whether both knob groups show at once, and what
 * remains beside the knob block goes to the curve. The header row comes last, because its width
 * depends on where the pressure knobs or their button ended up. The areas the editor paints are
 * kept as members; the child components get their bounds directly.
 */
#include "ui/sampler/AmpEnvelopeLayout.h"
#include "ui/sampler/ADSREditor.h"

namespace
{
/** Shows or hides a row of captioned knobs and, shown, places them side by side from (x, y). */
template <size_t N>
void placeKnobRow (const std::array<juce::Label*, N>& labels, const std::array<GestureKnob*, N>& knobs, bool shown, int x,
                   int y, int knobW, int knobH)
{
    for (size_t i = 0; i < N; ++i)
    {
        labels[i]->setVisible (shown);
        knobs[i]->setVisible (shown);
        if (shown)
        {
            labels[i]->setBounds (x + (int) i * knobW, y, knobW, 14);
            // The knob starts 16 px below its label and is knobH + 28 high, so a row takes knobH +
            // 44 in all; the centring and the pressure row below rely on that sum.
            knobs[i]->setBounds (x + (int) i * knobW, y + 16, knobW, knobH + 28);
        }
    }
}
} // namespace

void AmpEnvelopeLayout::place (ADSREditor& editor)
{
    const int w = editor.getWidth(), h = editor.getHeight();
    large = h >= 306;
    knobW = large ? 80 : 60;
    knobH = large ? 52 : 40;
    const bool narrow = w < 1000;
    editor.pressureButton.setVisible (narrow);
    // At full width both groups show, so the toggle is reset, without notifying the button's
    // listeners; going narrow again starts with the envelope knobs.
    if (! narrow && editor.pressureOpen)
    {
        editor.pressureOpen = false;
        editor.pressureButton.setToggleState (false, juce::dontSendNotification);
    }
    const bool layerMode = editor.layerMode();
    // Must come before the header row is placed, which reads this visibility and may hide the
    // button.
    editor.revertButton.setVisible (layerMode && editor.zonesHaveEnvelopes());

    const int pad = large ? 16 : 8;
    const int iw = juce::jmax (0, w - 2 * pad);
    int ih = juce::jmax (0, h - 2 * pad);
    // Header and gap are each cut to the height left, so `ih` stays at 0 or more. At 306 high: 306
    // - 32 = 274, less 30 and 8 leaves 236 for the body, which starts at y = 54.
    const int headerH = juce::jmin (ih, large ? 30 : 22);
    ih -= headerH;
    const int gap = juce::jmin (ih, large ? 8 : 4);
    ih -= gap;
    const int bodyY = pad + headerH + gap;

    int kb = 5 * knobW, sep = 32;
    bool showEnv = true, showPress = true;
    if (narrow)
    {
        showEnv = ! editor.pressureOpen;
        showPress = editor.pressureOpen;
        sep = large ? 32 : 24;
    }
    else if (! large)
    {
        // Compact and wide, all eight knobs stand in one row with 20 px between the groups: 8 * 60
        // + 20 = 500. In the large form the pressure knobs go under the envelope ones, so five
        // widths are enough.
        kb = 8 * knobW + 20;
        sep = 24;
    }
    kb = juce::jmin (kb, iw);
    // At 1200 wide and compact, iw = 1184 and the curve gets 1184 - 500 - 24 = 660. It ends at
    // 668, the knobs start at 692 and the divider stands midway at 680.
    const int curveW = iw - kb - juce::jmin (iw - kb, sep);
    const int curveH = large ? juce::jlimit (0, 340, ih) : ih;
    curveArea = { pad, bodyY, curveW, curveH };
    dividers.clearQuick();
    dividers.add ({ curveArea.getRight() + sep / 2, bodyY, 1, curveH });

    int knobY = curveArea.getY();
    if (! large)
        knobY += juce::jmax (0, (curveH - (knobH + 44)) / 2);
    const int blockX = pad + iw - kb;

    const std::array<juce::Label*, 5> envLabels { &editor.attackLabel, &editor.holdLabel, &editor.decayLabel, &editor.sustainLabel,
                                            &editor.releaseLabel };
    const auto envs = editor.envKnobs();
    placeKnobRow (envLabels, envs, showEnv, blockX, knobY, knobW, knobH);

    pressureHeaderArea = {};
    int px = blockX, py = knobY;
    // Built upwards from the curve's bottom, so the pressure row ends level with it. At 306 high
    // the line falls 134 px above the bottom, 6 px below the envelope row.
    if (! narrow && large)
    {
        const int curveBottom = curveArea.getBottom();
        pressureHeaderArea = { blockX, curveBottom - knobH - 68, 5 * knobW, 14 };
        dividers.add ({ blockX, curveBottom - knobH - 82, 5 * knobW, 1 });
        py = curveBottom - knobH - 44;
    }
    else if (! narrow)
    {
        // The caption sits in the header's band, over its knobs.
        pressureHeaderArea = { blockX + 5 * knobW + 26, pad, 3 * knobW, headerH };
        dividers.add ({ blockX + 5 * knobW + 10, curveArea.getY(), 1, curveH });
        px = blockX + 5 * knobW + 20;
    }
    const std::array<juce::Label*, 3> pressLabels { &editor.threshLabel, &editor.curveLabel, &editor.smoothLabel };
    placeKnobRow (pressLabels, editor.pressureKnobs(), showPress, px, py, knobW, knobH);

    // The header must stop before whatever shares its band: the pressure button when narrow, the
    // pressure caption when compact and wide.
    int headerW = iw;
    if (narrow)
    {
        const int m = juce::jmin (iw, 96);
        // The button keeps its 96 px at the right end; in a row narrower than that it is centred
        // and overhangs equally on both sides.
        editor.pressureButton.setBounds (pad + iw - m - (96 - m) / 2, pad + (headerH - 22) / 2, 96, 22);
        headerW = iw - m;
    }
    else if (! large)
        headerW = (px - 20) - pad;

    // Header row: each item placed only when it fits what is left.
    editor.header.place (pad, pad, headerW, headerH, editor.headerContent(), editor.revertButton);

    // Half opacity marks that the zones play their own envelope; the knobs are only dimmed here,
    // not disabled.
    for (auto* k : envs)
        k->setAlpha (layerMode ? 1.0f : 0.5f);
}
