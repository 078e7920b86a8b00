// One note past the FM engine's polyphony: the new note sounds, the voice it takes is a released
// one before a held one, that voice fades out without a click, and per-note expression stays
// with its own note.
#include "engines/fm/FmEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double sr = 48000.0;
constexpr int bloc = 128;
constexpr int nouvelleTouche = 60;
constexpr int canalNouvelle = 16;

/** The level of `hz` in x[debut, debut + n) (one Goertzel bin, as an amplitude). */
double niveauA (const std::vector<float>& x, int debut, int n, double hz)
{
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / sr, c = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = debut; i < debut + n; ++i)
    {
        const double s = x[(size_t) i] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return 2.0 * std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / n;
}

float plusGrandPas (const std::vector<float>& x, int debut, int fin)
{
    float m = 0.0f;
    for (int i = std::max (debut, 1); i < fin; ++i)
        m = std::max (m, std::abs (x[(size_t) i] - x[(size_t) i - 1]));
    return m;
}

struct Scene
{
    /** The factory "Init Voice" (a sine on operator 1) with a slow release, 16 low keys held on
        member channels 2..15, key 40 bent up on its channel, and (when `relache`) key 43 released
        at 0.2 s. */
    explicit Scene (bool relache, int polyphonie = FmEngine::nombreVoix)
    {
        e.prepare (sr, bloc);
        FmBanque::versParams (e.banque.voix[31], e.params);
        e.params.set (FmIdx::op (1, FmIdx::R4), 30.0f);
        e.params.set (FmIdx::enabled, 1.0f);
        e.synth.maxPolyphony = polyphonie;
        for (int k = 0; k < 16; ++k)
            a (0, juce::MidiMessage::noteOn (2 + k % 14, 36 + k, (juce::uint8) 100));
        a (0, juce::MidiMessage::pitchWheel (2 + 4 % 14, 8192 + 2048));
        if (relache)
            a ((int) (0.2 * sr), juce::MidiMessage::noteOff (2 + 7 % 14, 43));
    }
    void a (int t, const juce::MidiMessage& m) { midi.addEvent (m, t); }

    /** Renders to `fin`, in blocks, the output's left channel appended to `sortie`. */
    void rendre (int fin)
    {
        juce::AudioBuffer<float> b (2, bloc);
        for (; fait < fin; fait += bloc)
        {
            juce::MidiBuffer m;
            for (const auto ev : midi)
                if (ev.samplePosition >= fait && ev.samplePosition < fait + bloc)
                    m.addEvent (ev.getMessage(), ev.samplePosition - fait);
            b.clear();
            e.processBlock (b, m);
            sortie.insert (sortie.end(), b.getReadPointer (0), b.getReadPointer (0) + bloc);
        }
    }

    FmVoice* voixDe (int touche) const
    {
        for (auto* v : e.voix)
            if (v->isActive() && ! v->enFondu() && v->getCurrentlyPlayingNote().initialNote == touche)
                return v;
        return nullptr;
    }

    FmEngine e;
    juce::MidiBuffer midi;
    std::vector<float> sortie;
    int fait = 0;
};
} // namespace

TEST (FmVoiceStealing, OneNotePastThePolyphonySoundsAndTakesAQuietVoiceWithoutAClick)
{
    struct Cas { const char* quoi; bool relache; int decalage; } cas[] = {
        { "a held voice taken", false, 0 },
        { "a held voice taken, later in the block", false, 77 },
        { "a held voice taken, another phase", false, 1000 + 31 },
        { "the released voice taken", true, 0 },
        { "the released voice taken, later in the block", true, 53 },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.quoi);
        const int vol = (int) (0.3 * sr) + c.decalage, fin = vol + (int) (0.25 * sr);

        // The same notes with room for all of them: the sound's own steps.
        Scene reference (c.relache, FmEngine::nombreVoix + 1);
        reference.a (vol, juce::MidiMessage::noteOn (canalNouvelle, nouvelleTouche, (juce::uint8) 100));
        reference.rendre (fin);

        Scene s (c.relache);
        s.a (vol, juce::MidiMessage::noteOn (canalNouvelle, nouvelleTouche, (juce::uint8) 100));
        s.rendre (vol - vol % bloc);
        if (c.relache)
            ASSERT_NE (s.voixDe (43), nullptr) << "the released key still sounds when the new note comes";
        s.rendre (fin);

        // The new note sounds, at its own pitch, and takes its own expression.
        const double hz = 440.0 * std::exp2 ((nouvelleTouche - 69) / 12.0);
        const int apres = vol + (int) (0.05 * sr), n = (int) (0.2 * sr) - bloc;
        EXPECT_GT (niveauA (s.sortie, apres, n, hz), 0.5 * niveauA (reference.sortie, apres, n, hz));
        FmVoice* nouvelle = s.voixDe (nouvelleTouche);
        ASSERT_NE (nouvelle, nullptr);
        EXPECT_EQ (nouvelle->getCurrentlyPlayingNote().totalPitchbendInSemitones, 0.0);

        // Released before held: every held key keeps its voice; with none released one held key
        // has given its voice up and no other.
        int tenues = 0;
        for (int k = 0; k < 16; ++k)
            if (k != 43 - 36 || ! c.relache)
                tenues += s.voixDe (36 + k) != nullptr ? 1 : 0;
        EXPECT_EQ (tenues, 15);
        if (c.relache)
            EXPECT_EQ (s.voixDe (43), nullptr);
        int sonnent = 0;
        for (auto* v : s.e.voix)
            sonnent += v->isActive() ? 1 : 0;
        EXPECT_EQ (sonnent, FmEngine::nombreVoix) << "the voice taken has faded out and is free again";

        // No click: around the steal no sample step is larger than the same notes make unstolen.
        const float propre = plusGrandPas (reference.sortie, vol - (int) (0.1 * sr), fin);
        const float auVol = plusGrandPas (s.sortie, vol - bloc, vol + (int) (0.02 * sr));
        EXPECT_LE (auVol, 1.1f * propre) << "largest step at the steal " << auVol << ", of the sound " << propre;
    }
}

TEST (FmVoiceStealing, PerNoteExpressionStaysWithItsNote)
{
    Scene s (false);
    const int vol = (int) (0.3 * sr);
    s.a (vol, juce::MidiMessage::noteOn (canalNouvelle, nouvelleTouche, (juce::uint8) 100));
    s.a (vol + 2 * bloc, juce::MidiMessage::pitchWheel (canalNouvelle, 8192 + 1024));
    s.rendre (vol + 4 * bloc);
    FmVoice* nouvelle = s.voixDe (nouvelleTouche);
    ASSERT_NE (nouvelle, nullptr);
    const double range = (double) s.e.getBendApplique();
    EXPECT_NEAR (nouvelle->getCurrentlyPlayingNote().totalPitchbendInSemitones, range * 1024.0 / 8192.0, 0.01);
    FmVoice* pliee = s.voixDe (40);
    ASSERT_NE (pliee, nullptr) << "the bent key kept its voice";
    EXPECT_NEAR (pliee->getCurrentlyPlayingNote().totalPitchbendInSemitones, range * 2048.0 / 8192.0, 0.01);
    for (int k = 36; k < 52; ++k)
        if (auto* v = s.voixDe (k); v != nullptr && k != 40)
            EXPECT_EQ (v->getCurrentlyPlayingNote().totalPitchbendInSemitones, 0.0) << k;
}
