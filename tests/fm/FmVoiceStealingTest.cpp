// One note past the FM engine's polyphony: the new note sounds, the voice it takes is a released
// one before a held one, that voice fades out without a click, and per-note expression stays
// with its own note.
#include "engines/fm/FmEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double sr = 48000.0;
constexpr int bloc = 128;
constexpr int nouvelleTouche = 60;   // the new notes are keys 60, 61, ...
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
        member channels 2..15, key 40 bent up on its channel, and `relachees` of them released at
        0.2 s: key 43 alone, or keys 42 to 49. */
    explicit Scene (int relachees, int polyphonie = FmEngine::nombreVoix)
    {
        e.prepare (sr, bloc);
        FmBanque::versParams (e.banque.voix[31], e.params);
        e.params.set (FmIdx::op (1, FmIdx::R4), 30.0f);
        e.params.set (FmIdx::enabled, 1.0f);
        e.synth.maxPolyphony = polyphonie;
        for (int k = 0; k < 16; ++k)
            a (0, juce::MidiMessage::noteOn (2 + k % 14, 36 + k, (juce::uint8) 100));
        a (0, juce::MidiMessage::pitchWheel (2 + 4 % 14, 8192 + 2048));
        for (int k : cles (relachees))
            a ((int) (0.2 * sr), juce::MidiMessage::noteOff (2 + (k - 36) % 14, k));
    }
    static std::vector<int> cles (int relachees)
    {
        if (relachees == 1)
            return { 43 };
        std::vector<int> v;
        for (int k = 0; k < relachees; ++k)
            v.push_back (42 + k);
        return v;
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

TEST (FmVoiceStealing, NotesPastThePolyphonySoundAndTakeQuietVoicesWithoutAClick)
{
    struct Cas { const char* quoi; int relachees, nouvelles, decalage; } cas[] = {
        { "a held voice taken", 0, 1, 0 },
        { "a held voice taken, later in the block", 0, 1, 77 },
        { "a held voice taken, another phase", 0, 1, 1000 + 31 },
        { "the released voice taken", 1, 1, 0 },
        { "the released voice taken, later in the block", 1, 1, 53 },
        { "eight new notes at once take the eight released voices", 8, 8, 19 },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.quoi);
        const int vol = (int) (0.3 * sr) + c.decalage, fin = vol + (int) (0.25 * sr);
        const auto relachees = Scene::cles (c.relachees);
        const auto nouvelles = [&] (Scene& s) {
            for (int j = 0; j < c.nouvelles; ++j)
                s.a (vol, juce::MidiMessage::noteOn (canalNouvelle, nouvelleTouche + j, (juce::uint8) 100));
        };

        // The same notes with room for all of them: the sound's own steps.
        Scene reference (c.relachees, FmEngine::nombreVoix + c.nouvelles);
        nouvelles (reference);
        reference.rendre (fin);

        Scene s (c.relachees);
        nouvelles (s);
        s.rendre (vol - vol % bloc);
        for (int k : relachees)
            ASSERT_NE (s.voixDe (k), nullptr) << "released key " << k << " still sounds when the new notes come";
        s.rendre (fin);

        // The new notes sound, at their own pitch, with their own expression.
        const int apres = vol + (int) (0.05 * sr), n = (int) (0.2 * sr) - bloc;
        for (int j = 0; j < c.nouvelles; ++j)
        {
            const double hz = 440.0 * std::exp2 ((nouvelleTouche + j - 69) / 12.0);
            EXPECT_GT (niveauA (s.sortie, apres, n, hz), 0.5 * niveauA (reference.sortie, apres, n, hz)) << "key " << nouvelleTouche + j;
            FmVoice* nouvelle = s.voixDe (nouvelleTouche + j);
            ASSERT_NE (nouvelle, nullptr) << "key " << nouvelleTouche + j;
            EXPECT_EQ (nouvelle->getCurrentlyPlayingNote().totalPitchbendInSemitones, 0.0);
        }

        // Released before held: every held key keeps its voice while released ones are left;
        // with none released one held key has given its voice up and no other.
        int tenues = 0, tenuesAvant = 0;
        for (int k = 36; k < 52; ++k)
            if (std::find (relachees.begin(), relachees.end(), k) == relachees.end())
            {
                ++tenuesAvant;
                tenues += s.voixDe (k) != nullptr ? 1 : 0;
            }
        EXPECT_EQ (tenues, c.relachees > 0 ? tenuesAvant : tenuesAvant - c.nouvelles);
        for (int k : relachees)
            EXPECT_EQ (s.voixDe (k), nullptr) << "released key " << k;
        int sonnent = 0;
        for (auto* v : s.e.voix)
            sonnent += v->isActive() ? 1 : 0;
        EXPECT_EQ (sonnent, FmEngine::nombreVoix) << "the voices taken have faded out and are free again";

        // No click: around the steal no sample step is larger than the same notes make unstolen.
        const float propre = plusGrandPas (reference.sortie, vol - (int) (0.1 * sr), fin);
        const float auVol = plusGrandPas (s.sortie, vol - bloc, vol + (int) (0.02 * sr));
        EXPECT_LE (auVol, 1.1f * propre) << "largest step at the steal " << auVol << ", of the sound " << propre;
    }
}

TEST (FmVoiceStealing, PerNoteExpressionStaysWithItsNote)
{
    Scene s (0);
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
