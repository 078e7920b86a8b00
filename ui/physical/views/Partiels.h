#pragma once
#include "engines/physical/Objet.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace PhysiqueUI
{
/** The partials a struck object has with its live settings, as the partial strip draws them:
    closed form for STRING and TUBE, the engine's own modal tables for the other types, weighted
    by where the object is hit now. Fixed storage, no allocation. Thread: message. */
struct Partiels
{
    struct Entree
    {
        float ratio = 0.0f, niveau = 0.0f, tenue = 0.0f;
    };
    static constexpr int maximum = 48;

    Entree entrees[maximum];
    int nombre = 0;

    /** Fills the list for `settings` struck at `frappe` (the hit point now, 0..1). */
    void calculer (const Physique::ReglagesObjet& settings, float frappe) noexcept;

    /** Draws the strip under an object area `o` px high of a view w x h (strip height s), the
        bars of this list; in e-piano form the second bar is labelled "bell ×r". */
    void dessiner (juce::Graphics& g, float w, float h, float o, float s, bool ePiano) const;

    /** "bell ×6.3": the e-piano label of a bell partial. */
    static juce::String texteCloche (float ratio);
};
} // namespace PhysiqueUI
