#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class PhysiqueEngine;

namespace PlimPhysique
{
/** The ear of the physical creation: a private engine of one model that plays one middle C
    offline (48 kHz, 104 blocks of 512) and measures the note's loudness over its first second in
    dB and, for every model but the struck objects, how far it sounds from middle C in cents.
    The candidate reaches the engine through a temporary preset made in a folder of this object's
    own (mode 0700), deleted after every measurement; the folder goes with the object. The engine
    never reaches the audio thread. Thread: the one that owns it (message or worker); allocates. */
class MesureEssai
{
public:
    explicit MesureEssai (int modele);
    ~MesureEssai();

    /** The level of `candidate` in dB, -200 when it cannot be written or loaded (or is silent);
        `pitchOffset` is set to the best offset in cents (0 for objects or a refused candidate). */
    float mesurerEssai (const juce::XmlElement& candidate, float& pitchOffset);

    /** The offset in cents (-100 .. 100) of a recorded left channel from middle C: the
        strongest of the coarse offsets -100, -90 .. 100, then of the whole cents within 9 of
        it, over 0.3 s .. 1.1 s of the recording (0 when it is shorter). */
    static float decalage (const float* left, int count);

    static constexpr int blocs = 104, taille = 512, levelBlocks = 94;
    static constexpr double taux = 48000.0;

private:
    int modele;
    std::unique_ptr<PhysiqueEngine> engine;
    juce::File dossier;

    JUCE_DECLARE_NON_COPYABLE (MesureEssai)
};
} // namespace PlimPhysique
