/*
 * Shows one of eight panels, four envelopes and four LFOs, under a row of radio tabs. Tab clicks,
 * showSubPage and the constructor all go through showTab, which sets the tab and swaps the visible
 * panel. Indices 0 to 3 mean envelopes and 4 to 7 LFOs throughout, so the order of names, tabs and
 * panels must stay in step.
 */
#include "ui/modulation/ModulationEditor.h"
#include "ui/style/Palette.h"

ModulationEditor::ModulationEditor (std::array<ModEnvData, 4>& envelopes, std::array<ModLfoData, 4>& lfoRecords)
    : envs (envelopes), lfos (lfoRecords)
{
    setOpaque (true);   // paint() covers the whole area
    static const char* const tabNames[8] = { "ENV 1", "ENV 2", "ENV 3", "ENV 4", "LFO 1", "LFO 2", "LFO 3", "LFO 4" };

    for (int n = 0; n < 4; ++n)
    {
        envPanels[n] = std::make_unique<EnvelopePanel> (envs[(size_t) n], n);
        envPanels[n]->setName ("envPanel" + juce::String (n + 1));
        // Added hidden; showTab alone decides which panel is visible.
        addChildComponent (*envPanels[n]);
    }
    for (int n = 0; n < 4; ++n)
    {
        lfoPanels[n] = std::make_unique<LfoPanel> (lfos[(size_t) n], n);
        lfoPanels[n]->setName ("lfoPanel" + juce::String (n + 1));
        addChildComponent (*lfoPanels[n]);
    }

    for (int i = 0; i < 8; ++i)
    {
        auto& t = tabs[(size_t) i];
        const bool env = i < 4;
        t.setButtonText (tabNames[i]);
        t.setName ("tab" + juce::String (tabNames[i]).removeCharacters (" "));
        t.setRadioGroupId (100);
        t.setClickingTogglesState (true);
        t.setColour (juce::TextButton::buttonColourId, DS::BG2);
        t.setColour (juce::TextButton::buttonOnColourId, env ? DS::TAB_ON : juce::Colour (0xff0d2535));
        t.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
        t.setColour (juce::TextButton::textColourOnId, env ? DS::ACCENT : juce::Colour (0xff4cc9f0));
        t.onClick = [this, i]
        {
            // The radio group also reports the tab it switches off.
            if (tabs[(size_t) i].getToggleState())
                showTab (i);
        };
        addAndMakeVisible (t);
    }
    // No notification here, since showTab at the end of the constructor selects the page directly.
    tabs[0].setToggleState (true, juce::dontSendNotification);

    separator.setName ("separator");
    separator.setText ("|", juce::dontSendNotification);
    separator.setFont (juce::Font (14.0f));
    separator.setColour (juce::Label::textColourId, DS::TEXT_LO);
    separator.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (separator);

    showTab (0);
}

void ModulationEditor::showTab (int i)
{
    // Clamped because showSubPage can pass any number. The tab is set silently, so its onClick
    // does not call back into here.
    currentTab = juce::jlimit (0, 7, i);
    tabs[(size_t) currentTab].setToggleState (true, juce::dontSendNotification);
    for (auto& p : envPanels)
        p->setVisible (false);
    for (auto& p : lfoPanels)
        p->setVisible (false);
    if (currentTab < 4)
        envPanels[currentTab]->setVisible (true);
    else
        lfoPanels[currentTab - 4]->setVisible (true);
}

void ModulationEditor::showSubPage (const juce::String& sub)
{
    // The last character is a digit counted from 1: "lfo3" gives n = 2 and tab 6. Without a known
    // prefix, as with an empty string, n is ignored and the first tab opens.
    const int n = sub.getLastCharacter() - '1';
    showTab (sub.startsWith ("lfo") ? 4 + n : sub.startsWith ("env") ? n : 0);
}

void ModulationEditor::syncAllFromData()
{
    // Hidden panels are refreshed too, so showTab can switch without syncing.
    for (auto& p : envPanels)
        p->syncFromData();
    for (auto& p : lfoPanels)
        p->syncFromData();
}

void ModulationEditor::resized()
{
    auto area = getLocalBounds().reduced (4);
    // Keeps the size from going negative when the editor is smaller than its margins.
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    auto row = area.removeFromTop (32);
    for (int i = 0; i < 4; ++i)
        tabs[(size_t) i].setBounds (row.removeFromLeft (68).reduced (2));
    separator.setBounds (row.removeFromLeft (16));
    for (int i = 4; i < 8; ++i)
        tabs[(size_t) i].setBounds (row.removeFromLeft (68).reduced (2));
    area.removeFromTop (4);
    // Every panel gets the same area, hidden or not, so changing tab needs no new layout.
    for (auto& p : envPanels)
        p->setBounds (area);
    for (auto& p : lfoPanels)
        p->setBounds (area);
}

void ModulationEditor::paint (juce::Graphics& g)
{
    g.fillAll (DS::BG1);
    g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x40));
    // Margin 4, row 32 and gap 4 in resized() start the panels at y = 40; this line sits just
    // above them and must move with those numbers.
    g.fillRect (0, 39, getWidth(), 1);
}
