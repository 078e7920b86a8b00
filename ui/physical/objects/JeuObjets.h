#pragma once
#include "ui/physical/PagePhysique.h"
#include <array>

class PhysiqueParams;

/** The OBJECTS page's MPE / PLAY / OUTPUT card: what pressure and the slide do (three rows), how
    notes are played (MONO, LEGATO, GLIDE, bow STROKE and CHANGE, vibrato) and the output (filter,
    CUTOFF, RESO, level fader, meter), on the page frame shared by every model page. Thread: message. */
class JeuObjets : public PagePhysique
{
public:
    explicit JeuObjets (PhysiqueEngine& engine);

    void resized() override;
    void paint (juce::Graphics&) override;

    /** The MPE sub-page's note: where A is struck with the slide at rest, and how to reach the
        play controls. */
    static juce::AttributedString mpeText (const PhysiqueParams& params, float alpha);
    /** The PLAY sub-page's note on how notes follow each other. */
    static juce::String playText (const PhysiqueParams& params);
    /** The OUTPUT sub-page's note on the filter mode. */
    static juce::String texteFiltre (const PhysiqueParams& params);

    /** The PRESSURE › BRIGHT row's left text: where the sound sits with no pressure. */
    static juce::String brightnessText (float pressBright);

    /** PRESSURE › NOISE, PRESSURE › BRIGHT, SLIDE › POINT. */
    std::array<PhysiqueBriques::Glissiere, 3> rangeesMpe;
};
