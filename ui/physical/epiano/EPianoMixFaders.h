#pragma once
#include "ui/bricks/Fader.h"
#include <array>
#include <functional>

class PhysiqueEngine;

/** The E.PIANO page's MIX card: the four faders TINE, BAR, BELL and the action noises, the
    stereo legend above them and the captions THROUGH THE PICKUP and BEHIND under it. The
    faders are children of the page. Thread: message. */
class EPianoMixFaders
{
public:
    explicit EPianoMixFaders (PhysiqueEngine& engine) : moteur (engine) {}

    /** Binds the faders to their parameters (macro ids under `prefixe`) and adds them to the
        page; `apres` runs after a fader has moved. */
    void addTo (juce::Component& page, const juce::String& prefixe, std::function<void()> apres);
    /** The faders read their parameters. */
    void syncFromParams();
    /** Places the legend and the faders in the MIX section `section`, one row `hauteur` tall. */
    void place (juce::Rectangle<int> section, int hauteur);
    /** Paints the stereo legend and the captions, at opacity `a`. */
    void paint (juce::Graphics& g, float a) const;
    void setVisible (bool visible);
    void setOpacity (float a);

    std::array<Sortie::Fader, 4> faders;

private:
    void lier (juce::Component& page, size_t k, const juce::String& prefixe, const juce::String& caption, const juce::String& aide);

    PhysiqueEngine& moteur;
    std::function<void()> afterMove;
    juce::Rectangle<int> legendArea, stereoArea;
};
