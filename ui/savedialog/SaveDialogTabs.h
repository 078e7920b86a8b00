#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <vector>

/** The header tabs of the preset save dialog, beside its title: SOUND and the tag page (or its
    two halves), each tag tab with the count of ticked tags. The dialog paints them and hands
    them its clicks.
    Thread: message. */
class SaveDialogTabs
{
public:
    /** One header tab: its text, the count shown after it (-1 for none) and where it is painted. */
    struct Onglet
    {
        juce::String texte;
        int compte = -1;
        juce::Rectangle<int> zone;
    };

    static juce::Font font();

    /** Builds the tabs after the dialog's `title` for the ticked counts of the four families:
        the families' names when they fit in `width`, else "TAGS 1" and "TAGS 2". Writes what
        they show in `properties` ("tabs"). */
    void place (const juce::String& title, const std::array<int, 4>& counts, bool twoPages, int width,
                juce::NamedValueSet& properties);
    /** Paints the rule after the title and the tabs, `current` marked. */
    void paint (juce::Graphics&, int current) const;
    /** The tab under `position`, -1 for none. */
    int tabAt (juce::Point<int> position) const;

    const std::vector<Onglet>& getTabs() const noexcept { return onglets; }

private:
    std::vector<Onglet> onglets;
    int largeurTitre = 0;
};
