#pragma once
#include "engines/common/MonoLegatoSynth.h"
#include "engines/physical/Vent.h"

class PhysiqueVoice;

namespace Physique
{
/** The tube loops of 2 to 4 brass blocks side by side, lane l holding blocks[l] of model
    models[l] (each filled by its model's startBlock, all of one length, none fluttering): each
    block ends as Vent::tubeLoop leaves it, to the bit. Thread: audio. */
void brassLoopsSideBySide (Vent* const* models, Vent::TubeBlock* const* blocks, int count) noexcept;
/** The output stages of 2 to 4 brass blocks side by side (Vent::outputLoop), lane l holding
    blocks[l] of model models[l], each shaped by shapeOutput and allowed by outputSideBySide:
    each block and model end as outputLoop leaves them, to the bit. Thread: audio. */
void outputsSideBySide (Vent* const* models, Vent::TubeBlock* const* blocks, int count) noexcept;
} // namespace Physique

/** The physical engines' synthesiser: where every sounding voice plays the brass with no output
    stage of its own, the voices render four at a time, their tube loops side by side, each
    voice's samples and their sum the same to the bit as voice after voice; otherwise as
    MonoLegatoSynth. Thread: audio (render), as MonoLegatoSynth otherwise. */
class PhysiqueSynth : public MonoLegatoSynth
{
public:
    /** Whether brass voices may render side by side (tests compare both ways). Thread: set
        between renders. */
    bool sideBySide = true;
    /** Groups of voices rendered side by side so far (read by tests). Thread: audio. */
    int sideBySideGroups = 0;

protected:
    void renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using MonoLegatoSynth::renderNextSubBlock;
};
