// Fast repeated notes on the physical models: the shortcuts that keep a quick passage cheap (modes
// and voices dropped once they fall below hearing) change nothing above that floor, and with them
// switched off the sound is the one rendered before they existed.
#include "engines/physical/Piano.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace
{
constexpr float taux = 48000.0f;

/** 16th notes at 140 BPM over 8 keys of two octaves (one piano per key, so a key struck again
    while still sounding is struck again on the same strings), then the tails. */
struct PassagePiano
{
    std::vector<float> sortie;
    long modesCalcules = 0;

    explicit PassagePiano (float seuil)
    {
        constexpr int touches[8] = { 48, 52, 55, 59, 62, 65, 69, 72 };
        const int pas = (int) (taux * 60.0f / 140.0f / 4.0f), tenue = pas * 9 / 10;
        const int notes = 24, duree = notes * pas + (int) taux * 2;
        std::vector<Physique::Piano> pianos (8);
        Physique::ReglagesPiano r;
        for (auto& p : pianos)
        {
            p.preparer (taux);
            p.setSeuilMode (seuil);
        }
        std::vector<float> g ((size_t) duree, 0.0f), d ((size_t) duree, 0.0f);
        for (int pos = 0; pos < duree; pos += 32)
        {
            const int k = std::min (32, duree - pos);
            for (int n = 0; n < notes; ++n)
            {
                auto& p = pianos[(size_t) (n % 8)];
                const float f = 440.0f * std::exp2 ((float) (touches[n % 8] - 69) / 12.0f);
                if (pos == n * pas / 32 * 32)
                    p.frapper (r, touches[n % 8], f, 0.6f + 0.05f * (float) (n % 5), 0.0f, 0.0f, false);
                if (pos == (n * pas + tenue) / 32 * 32)
                    p.relacher (r, 0.5f);
            }
            for (auto& p : pianos)
            {
                p.accorder (r, false);
                p.rendreBloc (r, g.data() + pos, d.data() + pos, k);
                modesCalcules += p.getModesVivants();
            }
        }
        sortie = g;
        sortie.insert (sortie.end(), d.begin(), d.end());
    }
};
/** Peak of a - b after a 20 Hz high-pass (second-order Butterworth): what of the difference lies
    in the band that can be heard. */
float ecartAudible (const std::vector<float>& a, const std::vector<float>& b)
{
    const double w0 = 2.0 * 3.14159265358979 * 20.0 / taux, al = std::sin (w0) / (2.0 * 0.70710678), c = std::cos (w0);
    const double a0 = 1.0 + al, b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - al) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, m = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double x = (double) a[i] - (double) b[i];
        const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        m = std::max (m, std::abs (y));
    }
    return (float) m;
}

/** The same 16th notes on the guitar string, each on a string of its own (24 keys up from E2),
    then the tails; left channel then right. A string struck again after its fade would start
    from silence where it used to drop its offset at once, so no key comes back. */
struct PassageGuitare
{
    std::vector<float> sortie;
    int finies = 0;   ///< strings released and silent for more than 50 ms at the end (their voices end)

    explicit PassageGuitare (float seuil)
    {
        const int pas = (int) (taux * 60.0f / 140.0f / 4.0f), tenue = pas * 9 / 10;
        const int notes = 24, duree = notes * pas + (int) taux * 2;
        std::vector<Physique::Guitare> cordes ((size_t) notes);
        Physique::ReglagesGuitare r;
        for (auto& c : cordes)
        {
            c.preparer (taux);
            c.seuilCalme = seuil;
        }
        std::vector<float> g ((size_t) duree, 0.0f), d ((size_t) duree, 0.0f);
        for (int pos = 0; pos < duree; pos += 32)
        {
            const int k = std::min (32, duree - pos);
            for (int n = 0; n < notes; ++n)
            {
                auto& c = cordes[(size_t) n];
                const float f = 440.0f * std::exp2 ((float) (40 + n - 69) / 12.0f);
                if (pos == n * pas / 32 * 32)
                    c.demarrer (r, f, f, 0.0f, 0.5f, 0.6f + 0.05f * (float) (n % 5), 1.0f, 0.0f);
                if (pos == (n * pas + tenue) / 32 * 32)
                    c.relacher (r);
            }
            for (auto& c : cordes)
            {
                c.accorder (r);
                c.rendreBloc (r, g.data() + pos, d.data() + pos, k);
            }
        }
        for (const auto& c : cordes)
            finies += c.relache && c.silence > (int) (0.05f * taux) ? 1 : 0;
        sortie = g;
        sortie.insert (sortie.end(), d.begin(), d.end());
    }
};
} // namespace

TEST (NotesRapides, GuitarKeepingEveryReleasedStringSoundsAsBefore)
{
    // Rendered by the string (with its offset blocker) before a released one could end.
    PassageGuitare toutes (0.0f);
    EXPECT_EQ (testsupport::fingerprint (toutes.sortie), 0xc58920372928e472ull) << std::hex << testsupport::fingerprint (toutes.sortie);
}

TEST (NotesRapides, GuitarVoiceEndsAfterItsRelease)
{
    // The offset a pluck leaves in the loops used to hold a released voice at -40 dB for half a minute.
    PhysiqueEngine e (ModelePhysique::guitar);
    e.prepare (48000.0, 512);
    e.params.set (PhysIdx::enabled, 1);
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 0);
    e.processBlock (b, midi);
    midi.clear();
    for (int bloc = 0; bloc < 8; ++bloc)
        e.processBlock (b, midi);
    midi.addEvent (juce::MidiMessage::noteOff (2, 69, (juce::uint8) 64), 0);
    e.processBlock (b, midi);
    midi.clear();
    for (int bloc = 0; bloc < 94; ++bloc)   // 1 s
        e.processBlock (b, midi);
    int actives = 0;
    for (auto* v : e.voix)
        actives += v->isActive() ? 1 : 0;
    EXPECT_EQ (actives, 0);
}

TEST (NotesRapides, GuitarEndsReleasedStringsOnlyBelowHearing)
{
    PassageGuitare toutes (0.0f), econome (1.0e-5f);
    EXPECT_EQ (econome.finies, 24) << "every released string ends within its two seconds of tail";
    EXPECT_LT (ecartAudible (toutes.sortie, econome.sortie), 3.2e-4f) << "the offset's fade stays below -70 dB above 20 Hz";
}

TEST (NotesRapides, PianoWithEveryModeKeptSoundsAsBefore)
{
    // Rendered by the piano before modes could be dropped.
    PassagePiano tous (0.0f);
    EXPECT_EQ (testsupport::fingerprint (tous.sortie), 0x6ca448b64e8e6ac1ull) << std::hex << testsupport::fingerprint (tous.sortie);
}

TEST (NotesRapides, PianoWithItsDefaultFloorSoundsAsBefore)
{
    // Rendered before the case resonances ran a block at a time.
    PassagePiano econome (1.0e-6f);
    EXPECT_EQ (testsupport::fingerprint (econome.sortie), 0xf9ef8369f489d654ull) << std::hex << testsupport::fingerprint (econome.sortie);
}

TEST (NotesRapides, PianoDropsModesOnlyBelowHearing)
{
    PassagePiano tous (0.0f), econome (1.0e-6f);
    EXPECT_LT (testsupport::peakDifference (tous.sortie, econome.sortie), 1.0e-4f) << "the change stays below -80 dB (the case, under 120 Hz)";
    EXPECT_LT (econome.modesCalcules * 3, tous.modesCalcules) << "the tails run on a fraction of the modes";
}

TEST (NotesRapides, NoModelAllocatesUnderSixtyFourNoteOnsABlock)
{
    for (int modele = ModelePhysique::objects; modele <= ModelePhysique::guitar; ++modele)
    {
        PhysiqueEngine e (modele);
        e.prepare (48000.0, 256);
        e.params.set (PhysIdx::enabled, 1);
        juce::AudioBuffer<float> b (2, 256);
        juce::MidiBuffer midi;
        float entendu = 0;
        for (int bloc = 0; bloc < 48; ++bloc)
        {
            testsupport::changingNotesBlock (midi, bloc, 256);
            b.clear();
            long allocations = 0;
            {
                testsupport::ScopedAllocationCount compte;
                e.processBlock (b, midi);
                allocations = compte.count();
            }
            if (bloc >= 8)
                EXPECT_EQ (allocations, 0) << PhysiqueEngine::nomModele (modele) << " block " << bloc;
            ASSERT_TRUE (testsupport::allFinite (b)) << PhysiqueEngine::nomModele (modele);
            entendu = std::max (entendu, testsupport::peakAbs (b));
        }
        EXPECT_GT (entendu, 0.0f) << PhysiqueEngine::nomModele (modele) << " plays the notes";
    }
}
