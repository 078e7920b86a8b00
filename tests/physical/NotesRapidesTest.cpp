// Fast repeated notes on the physical models: the shortcuts that keep a quick passage cheap (modes
// and voices dropped once they fall below hearing) change nothing above that floor, and with them
// switched off the sound is the one rendered before they existed.
#include "engines/physical/Piano.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr float taux = 48000.0f;

/** 16th notes at 140 BPM over 8 keys of two octaves (one piano per key, so a key struck again
    while still sounding is struck again on the same strings), then the tails; each piano sounds
    its own case. A negative floor leaves each piano's at its default. As a chord, the 8 keys
    are struck together and held 1.5 s instead. */
struct PassagePiano
{
    std::vector<float> sortie;
    long modesCalcules = 0;

    using Voies = Physique::Piano::Voies;

    explicit PassagePiano (float seuil, Voies voies = Voies::plusLarges, bool accord = false)
    {
        constexpr int touches[8] = { 48, 52, 55, 59, 62, 65, 69, 72 };
        const int pas = accord ? 0 : (int) (taux * 60.0f / 140.0f / 4.0f), tenue = accord ? (int) (1.5f * taux) : pas * 9 / 10;
        const int notes = accord ? 8 : 24, duree = notes * pas + (accord ? tenue : 0) + (int) taux * 2;
        std::vector<Physique::Piano> pianos (8);
        Physique::ReglagesPiano r;
        for (auto& p : pianos)
        {
            p.preparer (taux);
            if (seuil >= 0.0f)
                p.setRestFloor (seuil);
            p.setVoies (voies);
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
            c.releaseFade.quietThreshold = seuil;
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

/** A physical engine playing 16th notes at 140 BPM over 8 keys of two octaves (the bench's fast
    score, velocity 100, each held 90 % of a step) for 6 s, then 2 s of tails: its level overall and
    in seven octave bands (125 Hz to 8 kHz), in dB, the voices it kept alive, summed over blocks, and
    a hash of its left channel. */
struct PassageMoteur
{
    double niveau = 0.0;
    std::array<double, 7> bandes {};
    long voixBlocs = 0;
    uint64_t empreinte = 0;   ///< the fingerprint of the left channel

    explicit PassageMoteur (int modele)
    {
        constexpr int touches[8] = { 48, 52, 55, 59, 62, 65, 69, 72 };
        constexpr int bloc = 512;
        const double pas = taux * 60.0 / 140.0 / 4.0;
        const int notes = 56, duree = (int) (notes * pas) + (int) taux * 2;
        PhysiqueEngine e (modele);
        e.prepare (taux, bloc);
        e.params.set (PhysIdx::enabled, 1);
        juce::AudioBuffer<float> b (2, bloc);
        juce::MidiBuffer midi;
        std::vector<float> g;
        g.reserve ((size_t) duree + bloc);
        for (int pos = 0; pos < duree; pos += bloc)
        {
            midi.clear();
            for (int n = 0; n < notes; ++n)
            {
                const int debut = (int) (n * pas), fin = (int) ((n + 0.9) * pas);
                if (debut >= pos && debut < pos + bloc)
                    midi.addEvent (juce::MidiMessage::noteOn (2, touches[n % 8], (juce::uint8) 100), debut - pos);
                if (fin >= pos && fin < pos + bloc)
                    midi.addEvent (juce::MidiMessage::noteOff (2, touches[n % 8], (juce::uint8) 64), fin - pos);
            }
            b.clear();
            e.processBlock (b, midi);
            g.insert (g.end(), b.getReadPointer (0), b.getReadPointer (0) + bloc);
            for (auto* v : e.voix)
                voixBlocs += v->isActive() ? 1 : 0;
        }
        empreinte = testsupport::fingerprint (g);
        const auto db = [] (double somme, size_t n) { return 10.0 * std::log10 (somme / (double) n + 1e-30); };
        double somme = 0.0;
        for (float x : g)
            somme += (double) x * x;
        niveau = db (somme, g.size());
        for (size_t k = 0; k < bandes.size(); ++k)
        {
            // A band-pass of one octave (constant 0 dB peak) at 125 Hz * 2^k.
            const double w0 = 2.0 * 3.14159265358979 * 125.0 * std::exp2 ((double) k) / taux, al = std::sin (w0) / (2.0 * 1.414);
            const double a0 = 1.0 + al, b0 = al / a0, a1 = -2.0 * std::cos (w0) / a0, a2 = (1.0 - al) / a0;
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0, sb = 0;
            for (float x : g)
            {
                const double y = b0 * ((double) x - x2) - a1 * y1 - a2 * y2;
                x2 = x1; x1 = x; y2 = y1; y1 = y;
                sb += y * y;
            }
            bandes[k] = db (sb, g.size());
        }
    }
};

/** The piano engine over 16th notes at 140 BPM on the 8 keys (velocity 100, held 90 % of a step)
    for 4 s, then 1 s of tails: the level of the mono sum in each octave band from 31 Hz to 8 kHz,
    and the voices sounding per block on average. */
struct PassageMoteurPiano
{
    static constexpr int nbBandes = 9;
    double bandes[nbBandes] {};
    double voixMoyennes = 0;

    PassageMoteurPiano()
    {
        constexpr int touches[8] = { 48, 52, 55, 59, 62, 65, 69, 72 }, bloc = 512;
        const int pas = (int) (taux * 60.0f / 140.0f / 4.0f), tenue = pas * 9 / 10;
        const int notes = 4 * (int) taux / pas, blocs = (notes * pas + (int) taux) / bloc;
        PhysiqueEngine e (ModelePhysique::piano);
        e.prepare (taux, bloc);
        e.params.set (PhysIdx::enabled, 1);
        juce::AudioBuffer<float> b (2, bloc);
        juce::MidiBuffer midi;
        // Octave band-passes (constant 0 dB peak, Q of one octave) on the mono sum.
        struct Bande { double b0, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0, energie = 0; };
        std::vector<Bande> filtres;
        for (int i = 0; i < nbBandes; ++i)
        {
            const double w = 2.0 * 3.14159265358979 * 31.25 * std::exp2 (i) / taux, al = std::sin (w) / (2.0 * 1.41421356);
            filtres.push_back ({ al / (1.0 + al), -2.0 * std::cos (w) / (1.0 + al), (1.0 - al) / (1.0 + al) });
        }
        long voix = 0;
        for (int k = 0; k < blocs; ++k)
        {
            midi.clear();
            for (int n = 0; n < notes; ++n)
            {
                const int debut = n * pas, fin = n * pas + tenue, canal = 2 + n % 15;
                if (debut >= k * bloc && debut < (k + 1) * bloc)
                    midi.addEvent (juce::MidiMessage::noteOn (canal, touches[n % 8], (juce::uint8) 100), debut - k * bloc);
                if (fin >= k * bloc && fin < (k + 1) * bloc)
                    midi.addEvent (juce::MidiMessage::noteOff (canal, touches[n % 8], (juce::uint8) 0), fin - k * bloc);
            }
            b.clear();
            e.processBlock (b, midi);
            for (int j = 0; j < bloc; ++j)
            {
                const double x = 0.5 * ((double) b.getSample (0, j) + (double) b.getSample (1, j));
                for (auto& f : filtres)
                {
                    const double y = f.b0 * (x - f.x2) - f.a1 * f.y1 - f.a2 * f.y2;
                    f.x2 = f.x1; f.x1 = x; f.y2 = f.y1; f.y1 = y;
                    f.energie += y * y;
                }
            }
            for (auto* v : e.voix)
                voix += v->isActive() ? 1 : 0;
        }
        for (int i = 0; i < nbBandes; ++i)
            bandes[i] = 10.0 * std::log10 (filtres[(size_t) i].energie / (blocs * bloc) + 1.0e-30);
        voixMoyennes = (double) voix / blocs;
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

// Four lanes: rendered by the piano before modes could be dropped, and before the case
// resonances ran a block at a time. Eight lanes: rendered once the vectors of eight summed in
// eight lanes, which rounds differently (bounded by PianoModesSoundTheSameFourOrEightLanesAtATime).
// The fused lanes round differently again, and by processor, so they have no hash of their own.
TEST (NotesRapides, PianoWithEveryModeKeptSoundsAsBefore)
{
    // Every mode and the case run until the voice ends, with no floor set or with a floor of 0.
    for (const float seuil : { -1.0f, 0.0f })
        for (const auto& [quatre, attendu] : { std::pair { true, 0x6ca448b64e8e6ac1ull }, std::pair { false, 0x901ac3b401b9110cull } })
        {
            PassagePiano tous (seuil, quatre ? PassagePiano::Voies::quatre : PassagePiano::Voies::huit);
            EXPECT_EQ (testsupport::fingerprint (tous.sortie), attendu) << (quatre ? "four" : "eight") << " lanes, floor " << seuil
                                                                          << ": 0x" << std::hex << testsupport::fingerprint (tous.sortie);
        }
}

TEST (NotesRapides, PianoWithAFloorSoundsAsBefore)
{
    for (const auto& [quatre, attendu] : { std::pair { true, 0xf9ef8369f489d654ull }, std::pair { false, 0x49846485cba0580aull } })
    {
        PassagePiano econome (1.0e-6f, quatre ? PassagePiano::Voies::quatre : PassagePiano::Voies::huit);
        EXPECT_EQ (testsupport::fingerprint (econome.sortie), attendu) << (quatre ? "four" : "eight") << " lanes: 0x" << std::hex
                                                                         << testsupport::fingerprint (econome.sortie);
    }
}

TEST (NotesRapides, PianoModesSoundTheSameFourOrEightLanesAtATime)
{
    // Eight lanes sum the modes in another order than four, which keep the order of the renders
    // before them, and the fused ones (eight or sixteen lanes, where the processor has them) round
    // each product with its sum: they differ from four by rounding only. On the fast passage the modes dropping one by one take every count of
    // groups left over after the vectors of eight, and the keys struck again meet strings that
    // still ring; the held chord rings long on all its modes.
    using Voies = PassagePiano::Voies;
    for (const bool accord : { false, true })
    {
        const PassagePiano quatre (1.0e-6f, Voies::quatre, accord);
        const auto niveau = [] (const std::vector<float>& x)
        {
            double s = 0;
            for (float v : x)
                s += (double) v * v;
            return 10.0 * std::log10 (s / (double) x.size());
        };
        float crete = 0;
        for (float v : quatre.sortie)
            crete = std::max (crete, std::abs (v));
        for (const auto& [voies, cas] : { std::pair { Voies::huit, "eight lanes" }, std::pair { Voies::huitFusionnees, "fused eight lanes" },
                                          std::pair { Voies::seizeFusionnees, "fused sixteen lanes" } })
        {
            const PassagePiano huit (1.0e-6f, voies, accord);
            EXPECT_NEAR (niveau (huit.sortie), niveau (quatre.sortie), 0.1) << (accord ? "chord, " : "passage, ") << cas;
            EXPECT_LT (testsupport::peakDifference (huit.sortie, quatre.sortie), 1.0e-4f * crete)
                << (accord ? "chord, " : "passage, ") << cas << ": the difference stays 80 dB under the peak";
        }
    }
}

TEST (NotesRapides, PianoDropsModesOnlyBelowHearing)
{
    PassagePiano tous (0.0f), econome (1.0e-6f);
    EXPECT_LT (testsupport::peakDifference (tous.sortie, econome.sortie), 1.0e-4f) << "the change stays below -80 dB (the case, under 120 Hz)";
    EXPECT_LT (econome.modesCalcules * 3, tous.modesCalcules) << "the tails run on a fraction of the modes";
}

TEST (NotesRapides, PianoEngineKeepsTheSpectrum)
{
    // Octave band levels of the passage from the engine, each voice sounding its own case.
    constexpr double avant[PassageMoteurPiano::nbBandes] = { -45.68, -39.41, -31.75, -29.03, -26.18, -29.03, -35.37, -42.10, -49.25 };
    PassageMoteurPiano p;
    for (int i = 0; i < PassageMoteurPiano::nbBandes; ++i)
        EXPECT_NEAR (p.bandes[i], avant[i], 0.5) << "band " << 31.25 * std::exp2 (i) << " Hz";
}

TEST (NotesRapides, PianoVoiceRingsOnWhileItsCaseSounds)
{
    // A short note: its strings are damped soon after the release, its case rings on for seconds;
    // the voice plays until the whole of its output (strings, noises and case) has stayed under
    // 1e-5 for 50 ms.
    PhysiqueEngine e (ModelePhysique::piano);
    e.prepare (taux, 512);
    e.params.set (PhysIdx::enabled, 1);
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    PhysiqueVoice* voix = nullptr;
    int blocFin = -1, dernierAudible = -1;
    for (int bloc = 0; bloc < 94 * 12 && blocFin < 0; ++bloc)
    {
        midi.clear();
        if (bloc == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
        if (bloc == 4)
            midi.addEvent (juce::MidiMessage::noteOff (2, 60, (juce::uint8) 64), 0);
        b.clear();
        e.processBlock (b, midi);
        if (voix == nullptr)
            for (auto* v : e.voix)
                if (v->isActive())
                    voix = v;
        ASSERT_NE (voix, nullptr);
        if (! voix->isActive())
            blocFin = bloc;
        else if (voix->getPiano().crete >= 1.0e-5f)
            dernierAudible = bloc;
    }
    ASSERT_GT (blocFin, 0) << "the voice ends";
    EXPECT_GT (dernierAudible, 94) << "the case keeps the voice sounding for more than a second after the strings";
    EXPECT_LE (blocFin - dernierAudible, 7) << "and the voice ends some 50 ms after its output fell under 1e-5";
}

TEST (NotesRapides, NoModelAllocatesUnderSixtyFourNoteOnsABlock)
{
    // Every model on a stereo output; the piano also on a mono output and with the resonance send
    // open.
    struct Cas { int modele, canaux; float reso; };
    std::vector<Cas> cas;
    for (int modele = ModelePhysique::objects; modele <= ModelePhysique::guitar; ++modele)
        cas.push_back ({ modele, 2, 1.0f });
    for (const Cas c : { Cas { ModelePhysique::piano, 2, 1.5f }, Cas { ModelePhysique::piano, 1, 1.0f }, Cas { ModelePhysique::piano, 1, 1.5f } })
        cas.push_back (c);
    for (const Cas& c : cas)
    {
        const juce::String nom = juce::String (PhysiqueEngine::nomModele (c.modele)) + ", " + juce::String (c.canaux)
                                 + " channels, send " + juce::String (c.reso);
        PhysiqueEngine e (c.modele);
        e.prepare (48000.0, 256);
        e.params.set (PhysIdx::enabled, 1);
        if (c.reso != 1.0f)
            e.params.set (PhysIdx::pianoReso, c.reso);
        juce::AudioBuffer<float> b (c.canaux, 256);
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
                EXPECT_EQ (allocations, 0) << nom << " block " << bloc;
            ASSERT_TRUE (testsupport::allFinite (b)) << nom;
            entendu = std::max (entendu, testsupport::peakAbs (b));
        }
        EXPECT_GT (entendu, 0.0f) << nom << " plays the notes";
    }
}

TEST (NotesRapides, GuitarFreesFadedStringsAtOnceAndSoundsAsBefore)
{
    // Figures of the passage rendered before a faded string's voice ended at the fade's end (it
    // waited 50 ms more, and the fade took 100 ms): the notes land on other voices now, so the
    // samples differ, but the level and its spread over the octaves stay, with fewer voices kept.
    constexpr double niveau = -20.662;
    constexpr std::array<double, 7> bandes { -30.138, -25.853, -24.292, -26.569, -29.958, -34.581, -39.801 };
    constexpr long voixBlocs = 1621;
    PassageMoteur p (ModelePhysique::guitar);
    EXPECT_NEAR (p.niveau, niveau, 0.5);
    for (size_t k = 0; k < bandes.size(); ++k)
        EXPECT_NEAR (p.bandes[k], bandes[k], 0.5) << "octave at " << 125 * (1 << k) << " Hz";
    EXPECT_LT (p.voixBlocs, voixBlocs * 9 / 10);
}

TEST (NotesRapides, ObjectsAndElectricPianoPassagesSoundAsBefore)
{
    // Rendered before the objects body ran a loop without the stages a block does not play and
    // held its running states in locals; the electric piano's again once it had its own output
    // level (14 dB down, so its chords at the defaults stay clear of full scale); both again once
    // the engine's output had its DC blocker and the electric piano's level went 0.9 dB further
    // down (a ten-note chord played hard below -1 dBFS); the objects' again once their 12 dB came
    // off before the safety knee in place of after it.
    const std::pair<int, uint64_t> attendus[] = { { ModelePhysique::objects, 0x6a92cd17298c4abfull },
                                                  { ModelePhysique::epiano, 0x0c293a844ee2497eull } };
    for (const auto& [modele, empreinteAttendue] : attendus)
    {
        PassageMoteur p (modele);
        EXPECT_EQ (p.empreinte, empreinteAttendue) << PhysiqueEngine::nomModele (modele) << " " << std::hex << p.empreinte;
    }
}
