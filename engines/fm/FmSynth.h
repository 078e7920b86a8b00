#pragma once
#include "engines/fm/FmVoice.h"
#include "engines/common/MonoLegatoSynth.h"
#include <vector>

/** The FM engine's synthesiser: MonoLegatoSynth's note handling, and a render that plays the
    voices sharing an algorithm side by side, up to sixteen at once in two groups of eight lanes,
    where the processor can (FM::huitVoies()). Voices on the sample-by-sample step (the tests'
    reference), and a voice whose algorithm no other voice shares, render alone. Every voice sounds exactly as it does alone.
    Thread: as MonoLegatoSynth; adding voices and prepare on the message thread. */
class FmSynth : public MonoLegatoSynth
{
public:
    /** Voices that render side by side at least (fewer render alone: a lone voice is faster so). */
    static constexpr int groupeMin = 2;

    /** Adds a voice, owned by the synthesiser from then on. Thread: message (allocates). */
    void ajouterVoix (FmVoice* v);

    /** Sizes the side-by-side buffers for sub-blocks of up to n samples (longer ones go in
        parts). Thread: message, never during a render (allocates). */
    void preparer (int n);

    /** False renders every voice alone (the tests compare both renders). Thread: message,
        while no render runs. */
    bool sideBySide = true;

    /** Voices rendered side by side since the synthesiser was prepared (a count the tests
        read between blocks). Thread: audio. */
    long voixCoteACote() const noexcept { return rendusEnGroupe; }

    using MonoLegatoSynth::renderNextSubBlock;

    /** How long a voice taken for a new note fades out, in samples at 48 kHz (scaled with the
        rate): short enough that the note it played stops at once, long enough not to click. */
    static constexpr int fonduVol = 192;

protected:
    void renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;

    /** Past the polyphony (maxPolyphony voices sounding, fading ones not counted) a new note
        takes a voice from the sounding ones: a released one before a held one, the quietest of
        them, the oldest among equals. A voice not heard yet (the newest such) is restarted at
        once; any other fades out quickly while the new note starts on a free voice (the engine
        keeps spare voices beyond the polyphony for that), so its expression stays with its own
        note. When a burst of notes has every spare fading, a voice not heard yet is taken first,
        then the quietest fading one is cut short. The voices sounding never pass maxPolyphony.
        In mono mode the choice is MonoLegatoSynth's. Thread: audio. */
    juce::MPESynthesiserVoice* findFreeVoice (juce::MPENote note, bool stealIfNoneAvailable) const override;

private:
    /** Renders n samples of up to sixteen prepared voices `membres` (indices into voixFm) side by
        side into their buffers; `fin` of each member tells whether it died away. */
    void rendreGroupe (const int* membres, int nombre, int n, int absoluteStart, bool* fin) noexcept;
    float* tampon (int v) noexcept { return tampons.data() + (size_t) v * (size_t) tailleMax; }

    std::vector<FmVoice*> voixFm;
    std::vector<float> tampons;       ///< one buffer of tailleMax samples per voice
    std::vector<signed char> etats;   ///< per voice, during a render: how it renders
    std::vector<char> fins;           ///< per voice, during a render: it died away
    int tailleMax = 0;
    long rendusEnGroupe = 0;
};
