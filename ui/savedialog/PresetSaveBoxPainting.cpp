/*
 * Draws the dialog around its child components and turns pointer events into page changes. The
 * painting and the mouse handlers both follow `onglet`: on page 0 the tag summary is drawn and
 * acts as a link, and on other pages only the header tabs respond. Layout values such as `yFilet`
 * and `zoneChemin` are read here, not computed.
 */
#include "ui/savedialog/PresetSaveBox.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/SynthUI.h"

juce::String PresetSaveBox::title() const
{
    return mode == Mode::save ? "SAVE PRESET" : "EDIT PRESET";
}

void PresetSaveBox::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    SynthUI::drawCard (g, getLocalBounds(), title(), 32, {});
    tabs.paint (g, onglet);

    g.setColour (SynthUI::BORDER);
    g.fillRect (1, yFilet, W - 2, 1);

    auto path = PluginSettings::getMainPresetsFolder().getFullPathName();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // With no home path there is nothing to abbreviate, so the full path stays.
    if (home.isNotEmpty())
        path = path.replace (home, "~");
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92 ")) + path, zoneChemin, juce::Justification::centredLeft, true);

    if (onglet == 0)
        summary.paint (g, tagPage);
    if (survolFichier)
    {
        g.setColour (SynthUI::ACCENT);
        // The 2 px stroke is centred on a rectangle inset by 2, so it stays inside the component;
        // jmax stops a tiny dialog giving a negative size.
        g.drawRoundedRectangle (juce::Rectangle<int> (2, 2, juce::jmax (0, W - 4), juce::jmax (0, H - 4)).toFloat(), 8.0f, 2.0f);
    }
    if (onglet == 0)
        tagPage.dessinerCategorie (g, zoneCategorieSon);
}

void PresetSaveBox::mouseMove (const juce::MouseEvent& e)
{
    const bool hand = (onglet == 0 && summary.getArea().contains (e.getPosition())) || tabs.tabAt (e.getPosition()) >= 0;
    setMouseCursor (hand ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void PresetSaveBox::mouseUp (const juce::MouseEvent& e)
{
    int target = tabs.tabAt (e.getPosition());
    // The tabs are tested first; the summary then serves as a shortcut to page 1.
    if (target < 0 && onglet == 0 && summary.getArea().contains (e.getPosition()))
        target = 1;
    if (target >= 0 && target != onglet)
        showPage (target);
}
