#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class NavigateurPresets;

/** The chip panel the explorer opens over its list (1 types, 2 tags by family, 3 packs): its
    titles and chips laid out in rows over the explorer's width, each chip chosen or greyed after
    the library's filters. It reads the explorer it belongs to (which panel is open, the library,
    palette and hovered chip); the explorer acts on a chip. Thread: message. */
class ChipPanel
{
public:
    explicit ChipPanel (const NavigateurPresets& owner) : owner (owner) {}

    /** One chip of the open panel. */
    struct Puce
    {
        juce::Rectangle<float> zone;
        juce::String texte;   ///< what is drawn
        juce::String valeur;  ///< the type, tag or pack it stands for
        bool choisie = false;
        bool grisee = false;
    };

    /** Lays out the open panel (none when the explorer's panel is 0). */
    void layOut();
    void paint (juce::Graphics&) const;
    /** The chip under a point, or -1. */
    int chipAt (juce::Point<float>) const;
    const std::vector<Puce>& getPuces() const noexcept { return puces; }

private:
    const NavigateurPresets& owner;
    std::vector<Puce> puces;
    juce::StringArray titresPuces;
    std::vector<juce::Rectangle<float>> zonesTitres;

    JUCE_DECLARE_NON_COPYABLE (ChipPanel)
};
