#pragma once
#include "engines/physical/VoixEPiano.h"
#include "ui/physical/keys/PageClavier.h"

/** The E.PIANO page: the hammer, tine, pickup, damper, tremolo and mix groups of knob cells (with
    their cards), the two kinds TINE and REED with their own saved voicing, the MPE / PLAY /
    OUTPUT group of the page frame and the key strip. Thread: message. */
class PageEPiano : public PageClavier
{
public:
    explicit PageEPiano (PhysiqueEngine& engine);

    /** Switches the kind (false TINE, true REED) with the saved-voicing swap. */
    void voix (bool reed);

    /** The cutoff that PRESSURE › BRIGHT leaves without pressure: "open", "11.3118 kHz", "448 Hz". */
    static juce::String texteOuverture (float pressBright);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton kindTine { "TINE" }, kindReed { "REED" };
    Groupe *marteau = nullptr, *lame = nullptr, *micro = nullptr, *etouffoir = nullptr, *tremolo = nullptr, *mix = nullptr;
    PhysiqueBriques::Glissiere rangeeBright, rangeeStrike;

protected:
    void majEtatPropre() override;

private:
    VoixEPiano voixSauvees;
};
