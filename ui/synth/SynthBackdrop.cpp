#include "ui/synth/SynthBackdrop.h"
#include "engines/synth/MoogParams.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/EnvelopeSketch.h"

void SynthBackdrop::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const MoogParams& p)
{
    // Nothing the page paints itself moves while a knob turns, but the envelope sketches: all of
    // it is kept as one picture, drawn again only when something it shows has changed.
    still.draw (g, bounds, stillChanged (bounds, p), [this, bounds, &p] (juce::Graphics& pg) { paintStill (pg, bounds, p); });
}

juce::Rectangle<int> SynthBackdrop::envelopesArea() const
{
    auto area = ampEnvArea;
    if (! fltEnvArea.isEmpty())
        area = area.getUnion (fltEnvArea);
    return area;
}

bool SynthBackdrop::stillChanged (juce::Rectangle<int> bounds, const MoogParams& p)
{
    auto& k = stillKey;
    k.begin();
    k.add (bounds).addEditorPalette();
    for (const auto& c : cards)
        k.add (c.area).add (c.title);
    for (const auto& c : captions)
        k.add (c.area).add (c.text);
    k.add (ampEnvTitleArea).add (fltEnvTitleArea).add (ampEnvArea).add (fltEnvArea).add (envDivider);
    for (const auto* v : { &p.ampAttack, &p.ampDecay, &p.ampSustain, &p.ampRelease,
                           &p.fltAttack, &p.fltDecay, &p.fltSustain, &p.fltRelease })
        k.add ((double) v->load());
    return k.changed();
}

void SynthBackdrop::paintStill (juce::Graphics& g, juce::Rectangle<int> bounds, const MoogParams& p)
{
    const int width = bounds.getWidth(), height = bounds.getHeight();
    {
        // The cards cover most of the page: the page colour goes only around them.
        juce::Graphics::ScopedSaveState around (g);
        for (const auto& c : cards)
            excludeCardInside (g, c.area, SynthUI::CARD);
        g.fillAll (SynthUI::PAGE);
    }
    const int band = juce::jmin (height, 38);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, width, band);
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, band - 1, width, juce::jmin (height, 1));
    for (const auto& c : cards)
        SynthUI::drawCard (g, c.area, c.title, 24, {});
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    // A caption keeps two units clear of the control right under it, which would take from its
    // letters' contrast.
    for (const auto& c : captions)
        g.drawText (c.text, c.area.withTrimmedBottom (juce::jmin (2, c.area.getHeight())), juce::Justification::centredLeft, true);
    g.setColour (SynthUI::TEXT_MID);
    g.drawText ("AMP ENVELOPE (ENV 1)", ampEnvTitleArea, juce::Justification::centredLeft, true);
    g.drawText ("FILTER ENVELOPE (ENV 2)", fltEnvTitleArea, juce::Justification::centredLeft, true);
    EnvelopeSketch::draw (g, ampEnvArea, p.ampAttack, p.ampDecay, p.ampSustain, p.ampRelease);
    EnvelopeSketch::draw (g, fltEnvArea, p.fltAttack, p.fltDecay, p.fltSustain, p.fltRelease);
    g.setColour (SynthUI::BORDER);
    g.fillRect (envDivider);
}
