#pragma once
#include "ui/physical/PagePhysique.h"
#include <array>

/** The OBJECTS page's MPE / PLAY / OUTPUT card: what pressure and the slide do (three rows), how
    notes are played (MONO, LEGATO, GLIDE, bow STROKE and CHANGE, vibrato) and the output (filter,
    CUTOFF, RESO, level fader, meter), on the page frame shared by every model page. Thread: message. */
class JeuObjets : public PagePhysique
{
public:
    explicit JeuObjets (PhysiqueEngine& engine);

    void resized() override;
    void paint (juce::Graphics&) override;

    /** The PRESSURE › BRIGHT row's left text: where the sound sits with no pressure. */
    static juce::String texteClarte (float pressBright);

    /** PRESSURE › NOISE, PRESSURE › BRIGHT, SLIDE › POINT. */
    std::array<PhysiqueBriques::Glissiere, 3> rangeesMpe;
};
