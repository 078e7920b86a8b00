/*
 * Adds the on-demand panels to the page hidden, then places, shows or fills each one when asked.
 */
#include "ui/sampler/SamplerPanels.h"
#include "engines/sampler/SamplerEngine.h"

SamplerPanels::SamplerPanels (SamplerSide p, juce::Component& pg) : tunerPanel (p), page (pg) {}

void SamplerPanels::addToPage()
{
    page.addChildComponent (mergeDialog);
    page.addChildComponent (tunerPanel);
    page.addChildComponent (regionView);
}

bool SamplerPanels::holds (const juce::Component* c) const noexcept
{
    return c == &mergeDialog || c == &tunerPanel || c == &regionView;
}

void SamplerPanels::showMergeDialog()
{
    // The position comes from the page's size at this moment; a later resize does not move the
    // panel from here.
    mergeDialog.setCentrePosition (page.getWidth() / 2, page.getHeight() / 2);
    mergeDialog.setVisible (true);
    mergeDialog.toFront (true);
}

void SamplerPanels::setTunerShown (bool shown)
{
    if (shown)
    {
        // Held at 0, so that on a page smaller than the panel its top left corner stays visible.
        tunerPanel.setTopLeftPosition (juce::jmax (0, page.getWidth() - tunerPanel.getWidth() - 8),
                                       juce::jmax (0, page.getHeight() - tunerPanel.getHeight() - 8));
        tunerPanel.toFront (false);
    }
    tunerPanel.setVisible (shown);
}

void SamplerPanels::refreshRegionView (const SamplerEngine& l)
{
    // The preset index may be negative or past the end of the bank; the view then gets a null
    // preset.
    const bool has = l.preset >= 0 && (size_t) l.preset < l.parser.presets.size();
    regionView.setPreset (has ? &l.parser.presets[(size_t) l.preset] : nullptr, l.parser.samples);
}

void SamplerPanels::setRegionViewShown (bool shown, const SamplerEngine& l)
{
    regionView.setVisible (shown);
    if (shown)
    {
        refreshRegionView (l);
        regionView.toFront (false);
    }
}
