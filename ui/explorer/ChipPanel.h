#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class NavigateurPresets;

/** The chip panel the explorer opens over its list (1 types, 2 tags by family, 3 packs): which
    one is open, its titles and chips laid out in rows over the explorer's width, each chip chosen
    or greyed after the library's filters, and a chip's toggling of its filter. It reads the
    explorer it belongs to (the library, palette and hovered chip) and filters it again when a chip
    toggles. Thread: message. */
class ChipPanel
{
public:
    explicit ChipPanel (NavigateurPresets& owner) : owner (owner) {}

    /** One chip of the open panel. */
    struct Puce
    {
        juce::Rectangle<float> zone;
        juce::String texte;   ///< what is drawn
        juce::String valeur;  ///< the type, tag or pack it stands for
        bool choisie = false;
        bool greyed = false;
    };

    /** Fills and shows the panel `n` (1 types, 2 tags, 3 packs; 0 closes it). */
    void openChips (int n);
    int getOpenPanel() const noexcept { return panneauPuces; }
    /** Toggles chip `j` of the open panel. */
    void toggleChip (int j);

    /** Lays out the open panel (none when the panel is 0). */
    void layOut();
    void paint (juce::Graphics&) const;
    /** The chip under a point, or -1. */
    int chipAt (juce::Point<float>) const;
    const std::vector<Puce>& getChips() const noexcept { return puces; }

private:
    NavigateurPresets& owner;
    int panneauPuces = 0;
    std::vector<Puce> puces;
    juce::StringArray titresPuces;
    std::vector<juce::Rectangle<float>> zonesTitres;

    JUCE_DECLARE_NON_COPYABLE (ChipPanel)
};
