/*
 * Tests the physical sound models from the bottom up: mode tables, then single objects, then buzz,
 * squeak and body, and last whole voices played by MIDI notes. Objects are driven directly:
 * accorder turns settings and a pitch into mode coefficients, or into a delay for strings and
 * tubes, and traiter or its bowed counterpart then gives one sample per call. So accorder must
 * come before rendering, and allouer before accorder for strings and tubes. Results are held
 * against written-out formulas, a plain reference step, or a second object given the same input.
 */
#include "engines/physical/Caisse.h"
#include "engines/physical/Corps.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace Physique;

namespace
{
constexpr float sr = 48000.0f;

ReglagesObjet objet (int type)
{
    ReglagesObjet s;
    s.type = type;
    return s;
}

/** Renders one object struck once by a short pulse, through the modal step or the guide. */
std::vector<float> frapper (Objet& o, const ReglagesObjet& s, float f0, float secondes)
{
    o.accorder (s, f0, sr, s.hit, 0, false, nullptr, 0, 0, 0);
    std::vector<float> out ((size_t) (secondes * sr));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = o.traiter (i < 8 ? 0.1f : 0.0f, 0.0f);
    return out;
}

// Covers the samples from t0 up to but not including t1, both in seconds: 0.1 to 0.2 means samples
// 4800 to 9599. t1 must be later than t0 and within the signal.
float rmsEntre (const std::vector<float>& x, float t0, float t1)
{
    double s = 0;
    const size_t a = (size_t) (t0 * sr), b = (size_t) (t1 * sr);
    for (size_t i = a; i < b; ++i)
        s += (double) x[i] * x[i];
    return (float) std::sqrt (s / (double) (b - a));
}
} // namespace

TEST (ObjetModes, SyntheticTablesAndShape)
{
    struct Cas { int type; float shape; int k; float ratio; } cas[] = {
        { BEAM, 0.5f, 1, 2.7565827f }, { MARIMBA, 0.5f, 1, 3.99f }, { MEMBRANE, 0.5f, 1, 3.8317f / 2.4048f },
        { TINE, 0.5f, 1, 6.266944f }, { MARIMBA, 0.0f, 1, 2.99f * 0.55f + 1.0f }, { MARIMBA, 1.0f, 1, 2.99f * 1.45f + 1.0f },
        { PLATE, 0.0f, 1, (1.0f + 4 * 0.62f * 0.62f) / (1.0f + 0.62f * 0.62f) } };
    for (const auto& c : cas)
    {
        TableModes t;
        construireTable (c.type, c.shape, t, nullptr);
        EXPECT_NEAR (t.ratio[c.k], c.ratio, 1e-4f) << nomType (c.type);
        EXPECT_FLOAT_EQ (t.ratio[0], 1.0f);
    }
    // Strings and tubes sound through the guide, and captures have their own builder, so this one
    // must leave them without modes. The bare number 9 must come out empty too.
    for (int type : { (int) STRING, (int) TUBE, (int) CAPTURE, 9 })
    {
        TableModes t;
        construireTable (type, 0.5f, t, nullptr);
        EXPECT_EQ (t.nb, 0) << type;
    }
    TableModes plaque;
    construireTable (PLATE, 1.0f, plaque, nullptr);
    EXPECT_EQ (plaque.nb, 32);
    for (int k = 1; k < 32; ++k)
        EXPECT_GE (plaque.ratio[k], plaque.ratio[k - 1]);
}

TEST (ObjetModes, CaptureTables)
{
    TableCapturee doux;
    doux.count = 3;
    doux.root = 200;
    doux.ring = 1;
    const float ratios[3] = { 1.0f, 2.1f, 3.3f };
    for (int i = 0; i < 3; ++i)
    {
        doux.ratios[i] = ratios[i];
        doux.rings[i] = 1.0f / (float) (i + 1);
        doux.levels[i] = 1.0f / (float) (i + 1);
    }
    ReglagesObjet s = objet (CAPTURE);
    s.capture = &doux;
    TableModes t;

    s.capCount = 1;
    construireTableCapture (s, 0.5f, t);
    ASSERT_EQ (t.nb, 1);
    EXPECT_FLOAT_EQ (t.ratio[0], 1.0f);
    // Doubling splits the single partial into a pair on either side of 1, so capCount 1 gives two
    // modes.
    s.capDouble = 1.0f;
    construireTableCapture (s, 0.5f, t);
    ASSERT_EQ (t.nb, 2);
    EXPECT_LT (t.ratio[0], 1.0f);
    EXPECT_GT (t.ratio[1], 1.0f);

    s.capDouble = 0;
    // A limit of 32 is more than the table holds, so its three partials come back; full
    // capHarmonic moves 2.1 to 2 and 3.3 to 3.
    s.capCount = 32;
    s.capHarmonic = 1;
    construireTableCapture (s, 0.5f, t);
    ASSERT_EQ (t.nb, 3);
    EXPECT_FLOAT_EQ (t.ratio[1], 2.0f);
    EXPECT_FLOAT_EQ (t.ratio[2], 3.0f);

    // Muting the key partial makes the strongest remaining partial the reference.
    s.capHarmonic = 0;
    RetouchesCapture r;
    r.editMute[0].store (1);
    s.retouches = &r;
    construireTableCapture (s, 0.5f, t);
    ASSERT_EQ (t.nb, 2);
    EXPECT_FLOAT_EQ (t.ratio[0], 1.0f);
    EXPECT_NEAR (t.ratio[1], 3.3f / 2.1f, 1e-4f);
    s.retouches = nullptr;

    // Hard blend: 40 cents apart blends, 60 cents stays a hard-only partial.
    for (auto [cents, attendus] : { std::pair<float, int> { 40.0f, 3 }, { 60.0f, 4 } })
    {
        // Only the third partial differs between the tables: 40 cents puts it at about 3.377 and
        // 60 cents at about 3.416, while the first two match exactly. Hence three modes in one
        // case and 3 + 1 in the other.
        TableCapturee dur = doux;
        dur.ratios[2] = 3.3f * std::exp2 (cents / 1200.0f);
        s.captureDure = &dur;
        construireTableCapture (s, 0.7f, t);
        EXPECT_EQ (t.nb, attendus) << cents;
        construireTableCapture (s, 0.25f, t);
        EXPECT_EQ (t.nb, 3) << "no hard-only partial at hardness 0.25";
        EXPECT_NEAR (t.ratio[2], 3.3f, 1e-4f);
    }
    TableCapturee vide;
    s.capture = &vide;
    construireTableCapture (s, 0.5f, t);
    EXPECT_EQ (t.nb, 0);
}

// accorder keeps its coefficients when a request is close enough to the last one tuned, and coefA
// shows whether a retune took place. A factor of 1.00005 is about 0.09 cents and is ignored;
// 1.0002 is about 0.35 cents and retunes.
TEST (Objet, RetuneTolerancesAndMorph)
{
    Objet o;
    const ReglagesObjet s = objet (MARIMBA);
    o.accorder (s, 440.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
    const float a0 = o.resonators.coefA[0];
    o.accorder (s, 440.0f * 1.00005f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
    EXPECT_EQ (o.resonators.coefA[0], a0);
    o.accorder (s, 440.0f * 1.0002f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
    EXPECT_NE (o.resonators.coefA[0], a0);

    const ReglagesObjet b = objet (PLATE);
    o.accorder (s, 440.0f, sr, 0.3f, 0, false, &b, 440.0f, 0.3f, 0.0f);
    // Mode 1 is watched because both objects share the 440 Hz fundamental, so mode 0 would say
    // little about the morph.
    const float c0 = o.resonators.coefA[1];
    // This step of 0.001 is smaller than the one of 0.0015 ignored below; leaving 0 is what makes
    // it count.
    o.accorder (s, 440.0f, sr, 0.3f, 0, false, &b, 440.0f, 0.3f, 0.001f);
    EXPECT_NE (o.resonators.coefA[1], c0);   // morph switched on: retuned
    const float c1 = o.resonators.coefA[1];
    o.accorder (s, 440.0f, sr, 0.3f, 0, false, &b, 440.0f, 0.3f, 0.0025f);
    EXPECT_EQ (o.resonators.coefA[1], c1);   // a step under 0.002 is ignored
}

TEST (Objet, CaptureRetunesWhenItsEditsOrHardnessMove)
{
    TableCapturee doux, dur;
    doux.count = dur.count = 3;
    doux.root = dur.root = 200;
    doux.ring = dur.ring = 1;
    for (int i = 0; i < 3; ++i)
    {
        doux.ratios[i] = (float) (i + 1) * 1.05f;
        dur.ratios[i] = doux.ratios[i] * std::exp2 (20.0f / 1200.0f);
        doux.rings[i] = dur.rings[i] = 1.0f / (float) (i + 1);
        doux.levels[i] = dur.levels[i] = 1.0f / (float) (i + 1);
    }
    doux.ratios[0] = dur.ratios[0] = 1.0f;
    RetouchesCapture r;
    ReglagesObjet s = objet (CAPTURE);
    s.capture = &doux;
    s.captureDure = &dur;
    s.retouches = &r;
    Objet o;
    const auto accorder = [&] { o.accorder (s, 220.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0); };
    accorder();
    const float avant = o.resonators.coefA[1];
    r.editTune[1].store (50.0f);
    accorder();
    EXPECT_EQ (o.resonators.coefA[1], avant) << "an edit counts once its version moves";
    // accorder goes by the version and not by the edits themselves, so a writer must store its
    // edit first and raise the version after it.
    r.version.fetch_add (1);
    accorder();
    const float edite = o.resonators.coefA[1];
    EXPECT_NE (edite, avant);
    // The hardness sits in design and is not an argument of accorder, yet a change in it has to
    // cause a retune as well.
    o.design.dureteCapture = 1.0f;
    accorder();
    EXPECT_NE (o.resonators.coefA[1], edite) << "a harder strike blends more of the hard table";
}

// draw fills aleas from graine and moves its state on, so equal seeds give equal values and a
// second draw differs from the first.
TEST (Objet, IrregularityRepeatsFromItsSeedAndStaysInRange)
{
    ObjectIrregularity a, b;
    a.graine = b.graine = 1234u;
    a.draw();
    b.draw();
    for (int k = 0; k < 67; ++k)
    {
        ASSERT_EQ (a.aleas[k], b.aleas[k]) << k;
        ASSERT_TRUE (a.aleas[k] >= -1.0f && a.aleas[k] < 1.0f) << k;
    }
    const float premier = a.aleas[0];
    a.draw();
    EXPECT_NE (a.aleas[0], premier) << "the next note draws new values";

    // The scatter: none at 0 or below, within its bounds above, the same past 1 as at 1, and kept in range.
    const auto disperser = [&a] (float irreg)
    {
        // scatter changes D, the material and p in place from the values already drawn. It must
        // not draw again, or the last comparison, of 3 with 1, would fail.
        ReglagesObjet s = objet (MARIMBA);
        s.irreg = irreg;
        // 0.98 and 0.02 sit close to the ends of the range: a full scatter of 0.12 could take the
        // material to 1.10, and one of 0.06 could take p to -0.04, if nothing held them back.
        s.material = 0.98f;
        float D = 2.0f, p = 0.02f;
        a.scatter (s, D, p);
        return std::array<float, 3> { D, s.material, p };
    };
    for (float irreg : { 0.0f, -0.5f })
        EXPECT_EQ (disperser (irreg), (std::array<float, 3> { 2.0f, 0.98f, 0.02f })) << irreg;
    for (float irreg : { 0.5f, 1.0f })
    {
        const auto [D, matiere, p] = disperser (irreg);
        // D is scattered in octaves: at irreg 1 it stays between 2 * 2^-0.4, about 1.52, and 2 *
        // 2^0.4, about 2.64.
        EXPECT_LE (std::abs (std::log2 (D / 2.0f)), 0.4f * irreg) << irreg;
        EXPECT_TRUE (matiere >= 0.0f && matiere <= 1.0f && std::abs (matiere - 0.98f) <= 0.12f * irreg) << irreg;
        EXPECT_TRUE (p >= 0.0f && p <= 1.0f && std::abs (p - 0.02f) <= 0.06f * irreg) << irreg;
    }
    EXPECT_EQ (disperser (3.0f), disperser (1.0f));
}

TEST (Objet, WaveguideDelaysAndForcedModalLevels)
{
    Objet o;
    o.allouer();
    // At 20 kHz and a rate of 44.1 kHz a period lasts only 2.205 samples. The string is expected
    // to get this less one sample, 1.205, and the tube exactly 1.
    o.accorder (objet (TUBE), 20000.0f, 44100.0f, 0.3f, 0, false, nullptr, 0, 0, 0);
    EXPECT_FLOAT_EQ (o.guide.retard, 1.0f);
    o.accorder (objet (STRING), 20000.0f, 44100.0f, 0.3f, 0, false, nullptr, 0, 0, 0);
    EXPECT_NEAR (o.guide.retard, 1.205f, 1e-3f);

    for (auto [type, somme] : { std::pair<int, float> { STRING, 3.05f }, { TUBE, 3.5f } })
    {
        ModalDesign::Partiels p;
        ModalDesign::Table t;
        // Asks design directly for the partials of types that accorder gives to the guide. Their
        // levels must add up to a fixed total per type, and the tube's second partial lies at
        // three times the first, as in a pipe closed at one end.
        o.design.partiels (objet (type), 220.0f, sr, 0.3f, 1.5f, o.irregularity, t, p);
        float total = 0;
        for (int k = 0; k < p.n; ++k)
            total += p.niveau[k];
        EXPECT_NEAR (total, somme, 1e-3f);
        if (type == TUBE)
        {
            EXPECT_NEAR (p.frequence[1] / p.frequence[0], 3.0f, 1e-4f);
        }
    }
}

TEST (Objet, ClearedLinesPlayLikeFreshOnes)
{
    // Lines that were never played are not cleared again; ones that were must be, on every path
    // that writes them: the plucked string, the tube loop and the bowed string's two lines.
    struct Cas { int type; bool frotte; } cas[] = { { STRING, false }, { TUBE, false }, { STRING, true } };
    for (const auto& c : cas)
    {
        const auto jouer = [&c] (Objet& o)
        {
            o.frotte = c.frotte;
            o.accorder (objet (c.type), 110.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
            std::vector<float> out ((size_t) (0.2f * sr));
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = c.frotte ? o.traiterArchet (0.0f, 0.0f, 0.3f, 2.0f) : o.traiter (i < 8 ? 0.1f : 0.0f, 0.0f);
            return out;
        };
        Objet o;
        o.allouer();
        const auto premier = jouer (o);
        // The first render must still sound at its end; two equal silences would prove nothing
        // about clearing.
        ASSERT_GT (rmsEntre (premier, 0.15f, 0.2f), 1e-5f) << nomType (c.type) << c.frotte;
        // The second round shows that playing after a clear marks the lines as used again, so that
        // the next clear does not pass over them.
        for (int fois = 0; fois < 2; ++fois)
        {
            o.effacerSignal();
            o.effacerSignal();   // finds the lines clean and leaves them so
            o.invaliderCle();
            // Back to a fresh object's write positions, where the fractional reads round alike.
            o.guide.index = o.guide.indexPeigne = o.archet.indexSillet = o.archet.indexChevalet = 0;
            const auto ensuite = jouer (o);
            ASSERT_EQ (ensuite.size(), premier.size());
            for (size_t i = 0; i < premier.size(); ++i)
                ASSERT_EQ (ensuite[i], premier[i]) << nomType (c.type) << c.frotte << " at " << i;
        }
    }
}

TEST (Objet, TineExtraModes)
{
    struct Cas { bool doubleCloche; int couleur; float bloom; int extra; } cas[] = {
        { false, 0, 0.0f, 0 }, { true, 0, 0.0f, 1 }, { false, 3, 0.5f, 4 } };
    for (const auto& c : cas)
    {
        Objet o;
        ReglagesObjet s = objet (TINE);
        s.epBellDouble = c.doubleCloche;
        s.epBarColor = c.couleur;
        s.epBarBloom = c.bloom;
        o.accorder (s, 220.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
        TableModes t;
        construireTable (TINE, 0.5f, t, nullptr);
        int sousLeHaut = 0;
        // Counts the table's partials under 19 kHz, which at 220 Hz means ratios below about 86.4.
        // The loop stops at the first one above and so relies on rising ratios. The object must
        // hold just these modes, plus the extra ones of the case.
        while (sousLeHaut < t.nb && 220.0f * t.ratio[sousLeHaut] < 19000.0f)
            ++sousLeHaut;
        EXPECT_EQ (o.resonators.nbModes, sousLeHaut + c.extra) << c.couleur;
    }
    // Object B as a TINE keeps epBarDecay 2: its fundamental rings twice the formula.
    Objet a, b;
    ReglagesObjet t = objet (TINE);
    a.accorder (t, 220.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
    t.epBarDecay = 1.0f;
    b.accorder (t, 220.0f, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
    // Turns the length of a mode's coefficient pair, its gain per sample, into the time for a 60
    // dB fall; -6.9078 is the natural logarithm of 0.001. At 48 kHz a gain of about 0.999856 gives
    // 1 s.
    const auto t60 = [] (const Objet& o)
    { return -6.9078f / (std::log (std::hypot (o.resonators.coefA[0], o.resonators.coefB[0])) * sr); };
    EXPECT_NEAR (t60 (a) / t60 (b), 2.0f, 0.01f);
}

TEST (Objet, ModalRendersMatchTheirTablesAndDecay)
{
    for (int type : { BEAM, MARIMBA, PLATE, MEMBRANE, TINE })
    {
        Objet o;
        ReglagesObjet s = objet (type);
        s.decay = 1.0f;
        const float f0 = 300.0f;
        const auto x = frapper (o, s, f0, 1.2f);
        TableModes t;
        construireTable (type, s.shape, t, nullptr);
        // The strongest peak sits on one of the table's partials.
        const double pic = testsupport::peakFrequency (x.data(), (int) x.size(), sr);
        double meilleur = 1e9;
        for (int k = 0; k < t.nb; ++k)
            meilleur = std::min (meilleur, std::abs (pic / (f0 * t.ratio[k]) - 1.0));
        EXPECT_LT (meilleur, 0.01) << nomType (type) << " peak " << pic;
    }
    // T60 of the fundamental against aDecay: a lone marimba fundamental measured over 0.5 s.
    Objet o;
    ReglagesObjet s = objet (MARIMBA);
    s.decay = 1.0f;
    s.tone = -1.0f;
    const auto x = frapper (o, s, 100.0f, 1.0f);
    // The two windows have their centres 0.5 s apart, and the fall between them is scaled to 60
    // dB. The expected time is 1 / (100 / 14000 + 1), about 0.993 s, which means a fall of about
    // 30.2 dB here.
    const float chute = 20.0f * std::log10 (rmsEntre (x, 0.6f, 0.7f) / rmsEntre (x, 0.1f, 0.2f));
    const float t60 = 0.5f * -60.0f / chute;
    EXPECT_NEAR (t60, 1.0f / (1.0f / 14000.0f * 100.0f + 1.0f), 0.1f);
}

namespace
{
/** The modal step as it ran before it took four resonators at a time: one resonator after the
    other into a single sum. */
float pasModalReference (Objet& o, float maillet, float bruit)
{
    float somme = 0.0f;
    ResonatorBank& r = o.resonators;
    for (int k = 0; k < r.nbModes; ++k)
    {
        // The new imaginary part needs the old re and im, so it is computed before re is
        // overwritten. Input enters re while the output sums im, so a strike is first heard one
        // sample later.
        const float nouveau = r.coefB[k] * r.re[k] + r.coefA[k] * r.im[k];
        r.re[k] = r.coefA[k] * r.re[k] - r.coefB[k] * r.im[k] + r.gainMaillet[k] * maillet + r.gainBruit[k] * bruit;
        r.im[k] = nouveau;
        somme += nouveau;
    }
    return somme;
}
} // namespace

TEST (Objet, GroupedModalStepSoundsAsTheOneByOneStep)
{
    // Mode counts below, at and between multiples of four; a strike, then noise, then a restrike.
    struct Cas { int type; float f0; } cas[] = { { TINE, 110.0f }, { TINE, 1760.0f }, { MARIMBA, 300.0f }, { PLATE, 80.0f },
                                                 { MEMBRANE, 2500.0f }, { BEAM, 9000.0f } };
    // These flags record that the cases really include a mode count divisible by four and one that
    // is not. A change to the tables that lost either would fail the last check.
    bool reste = false, multiple = false;
    for (const auto& c : cas)
    {
        Objet o, ref;
        o.accorder (objet (c.type), c.f0, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
        ref.accorder (objet (c.type), c.f0, sr, 0.3f, 0, false, nullptr, 0, 0, 0);
        const int n = o.resonators.nbModes;
        ASSERT_EQ (n, ref.resonators.nbModes);
        reste = reste || n % 4 != 0;
        multiple = multiple || (n % 4 == 0 && n > 0);
        uint32_t alea = 99u;
        double signal = 0, ecart = 0;
        for (int i = 0; i < (int) (2 * sr); ++i)
        {
            const float maillet = i < 8 || (i >= 48000 && i < 48004) ? 0.1f : 0.0f;
            const float bruit = i >= 24000 && i < 30000 ? 0.05f * aleaSigne (alea) : 0.0f;
            const float a = o.traiter (maillet, bruit), b = pasModalReference (ref, maillet, bruit);
            signal += (double) b * b;
            ecart += (double) (a - b) * (a - b);
        }
        // Adding in another order rounds differently, so the difference need only lie 100 dB below
        // the signal. The floor of 1e-30 avoids dividing by zero when the two agree exactly.
        EXPECT_GT (10.0 * std::log10 (signal / std::max (ecart, 1e-30)), 100.0) << nomType (c.type) << " " << n << " modes";
    }
    EXPECT_TRUE (reste && multiple);
}

TEST (Objet, BlockModalStepGivesTheSampleStepsValues)
{
    // Every mode count, blocks of one, seven and 32 samples, with a strike, noise and silence
    // (the block without input takes its own path): the values of the sample-by-sample step.
    uint32_t alea = 7u;
    for (int n = 0; n <= 32; ++n)
    {
        ResonatorBank bloc, ref;
        bloc.nbModes = ref.nbModes = n;
        for (int k = 0; k < 32; ++k)
        {
            const float radius = 0.999f - 0.002f * alea01 (alea), w = 3.0f * alea01 (alea);
            bloc.coefA[k] = ref.coefA[k] = radius * std::cos (w);
            bloc.coefB[k] = ref.coefB[k] = radius * std::sin (w);
            bloc.gainMaillet[k] = ref.gainMaillet[k] = aleaSigne (alea);
            bloc.gainBruit[k] = ref.gainBruit[k] = 0.5f * aleaSigne (alea);
        }
        int mismatches = 0, i = 0;
        // The blocks start at samples 0, 1, 8, 40, 72, 79, 111, 112 and 144. The strike spans the
        // first two, the noise from 60 to 89 crosses three, and the blocks at 8 and from 111 on
        // have no input.
        for (const int m : { 1, 7, 32, 32, 7, 32, 1, 32, 32 })
        {
            float maillet[32], bruit[32], sortie[32];
            for (int j = 0; j < m; ++j, ++i)
            {
                maillet[j] = i < 5 ? 0.2f : 0.0f;
                bruit[j] = i >= 60 && i < 90 ? 0.1f * aleaSigne (alea) : 0.0f;
            }
            bloc.stepBlock (maillet, bruit, sortie, m);
            for (int j = 0; j < m; ++j)
                mismatches += sortie[j] != ref.step (maillet[j], bruit[j]);
        }
        EXPECT_EQ (mismatches, 0) << n << " modes";
        for (int k = 0; k < n; ++k)
            EXPECT_TRUE (bloc.re[k] == ref.re[k] && bloc.im[k] == ref.im[k]) << n << " modes, mode " << k;
    }
}

TEST (Objet, ABowAtRestOnlyHoldsBackAModeWhateverItsFrequency)
{
    // One mode rung and then left to the bow at rest (no speed): the friction may only take energy
    // out, at a low mode and at modes above a quarter of the rate alike, with short and long decays.
    for (const float hz : { 440.0f, 9000.0f, 15600.0f, 17500.0f, 21000.0f })
        for (const float decay : { 0.2f, 4.0f })
        {
            ResonatorBank r;
            r.nbModes = 1;
            // This radius brings the amplitude to 10^-3, a 60 dB fall, after decay seconds.
            const float radius = std::pow (10.0f, -3.0f / (decay * sr)), w = 2.0f * 3.14159265f * hz / sr;
            r.coefA[0] = radius * std::cos (w);
            r.coefB[0] = radius * std::sin (w);
            r.poids[0] = 1.0f;
            // Called once the coefficients and the weight are in place, and before the first bowed
            // step.
            r.updateBowGains();
            r.re[0] = 0.1f;
            const auto energy = [&r] { return r.re[0] * r.re[0] + r.im[0] * r.im[0]; };
            const float start = energy();
            float most = start;
            for (int i = 0; i < (int) sr; ++i)
            {
                r.stepBowed (0.0f, 0.0f, 0.0f, 0.5f);
                most = std::max (most, energy());
            }
            // The energy may not exceed its start, apart from rounding. With the 4 s decay the
            // mode alone would lose only 15 dB in this second, down to about 0.032 of its energy,
            // so falling under 0.001 takes the bow's friction.
            EXPECT_LE (most, start * 1.0001f) << hz << " Hz, " << decay << " s";
            EXPECT_LT (energy(), start * 1e-3f) << hz << " Hz, " << decay << " s";
        }
}

TEST (Buzz, KindsAndThresholds)
{
    Frisement f;
    f.accorder (0, 0.5f, sr);
    f.reglerNez (0.6f, 1100, sr);
    f.periode = 100;
    float somme = 0;
    for (int i = 0; i < 5000; ++i)
        somme += std::abs (f.traiter (0.001f * std::sin (0.2f * (float) i), 1.0f, 0.1f, 0));
    EXPECT_GT (somme, 0.0f);   // below the threshold: only the formant of x
    EXPECT_NEAR (f.retardLisse, 0.03f, 0.02f);

    Frisement g;
    g.accorder (0, 0.5f, sr);
    EXPECT_TRUE (std::isfinite (g.traiter (2.0f, 1.0f, 1.0f, 0)));

    Frisement m;
    m.accorder (2, 0.5f, sr);
    std::vector<float> y (4200);
    for (auto& v : y)
        v = m.traiter (0.5f, 1.0f, 0.1f, 2);   // the excess grows once, then stays
    double debut = 0, fin = 0;
    // Compares the energy of the first 100 samples with that of samples 4100 to 4199, which must
    // be more than 30 dB lower.
    for (int i = 0; i < 100; ++i)
    {
        debut += (double) y[(size_t) i] * y[(size_t) i];
        fin += (double) y[(size_t) (4100 + i)] * y[(size_t) (4100 + i)];
    }
    EXPECT_GT (debut, 0.0);
    EXPECT_LT (fin, debut * 1e-3);   // a steady excess feeds nothing more: the resonators ring out
}

TEST (Squeak, TypesAndStepClicks)
{
    for (int type = 1; type <= 8; ++type)
    {
        Crissement c;
        c.accorder (type, 0.5f, 440, 60, sr);
        float s = 0;
        for (int i = 0; i < 64; ++i)
            s += std::abs (c.traiter (type, 0.00005f));
        // Type 5 clicks on steps of its tuning and is tested apart below; the other types must
        // stay silent at so small an input.
        if (type == 5)
            continue;
        EXPECT_EQ (s, 0.0f) << type;
    }
    Crissement c;
    c.accorder (5, 0.5f, 440, 60.0f, sr);
    int clics = 0;
    // The tuning asks three times for 62.5, starting from 60. The first two calls each take one
    // step, to 61 and then 62, and the half semitone left is too small for a third click. avant is
    // read before each call, so a click shows as a rise of compte over that call.
    for (int bloc = 1; bloc <= 3; ++bloc)
    {
        const int avant = c.compte;
        c.accorder (5, 0.5f, 440, 60.0f + 2.5f, sr);
        clics += c.compte > avant ? 1 : 0;
        for (int i = 0; i < 32; ++i)
            c.traiter (5, 0.5f);
    }
    EXPECT_EQ (clics, 2);   // one step per tuning, up to the 2.5 semitones
}

TEST (Caisse, StringsBodyAndTone)
{
    float f[13];
    ASSERT_EQ (accordThaat (1, 0, 11, f), 11);
    const float attendus[11] = { 196, 220, 246.94f, 261.63f, 293.66f, 329.63f, 349.23f, 392, 440, 493.88f, 523.25f };
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR (f[k], attendus[k], 0.05f) << k;

    Caisse c;
    c.preparer (sr);
    ReglagesCaisse r;
    r.bodySympa = 1;
    c.accorder (r);
    EXPECT_EQ (c.nbCordes, 0);   // open strings of no body

    r.sympTuning = 1;
    r.sympDecay = 6;
    c.accorder (r);
    const float g = c.cordes[0].gain;
    // 6.06 is 1 % away from the tuned 6 and is ignored; 6.18 is 3 % away from it and changes the
    // gain.
    r.sympDecay = 6.06f;
    c.accorder (r);
    EXPECT_EQ (c.cordes[0].gain, g);
    r.sympDecay = 6.18f;
    c.accorder (r);
    EXPECT_NE (c.cordes[0].gain, g);

    r.toneWarm = 0.002f;
    c.accorderTon (r);
    EXPECT_FALSE (c.chaud.actif);
    r.toneWarm = 0.5f;
    r.toneBridge = 1;
    c.accorderTon (r);
    EXPECT_TRUE (c.chaud.actif);
    EXPECT_TRUE (c.chevalet.actif);

    // A violin body rings; a mono block uses the left channel only.
    r.bodyType = 1;
    c.accorder (r);
    EXPECT_EQ (c.nbModes, 7);
    std::vector<float> L (4800, 0.0f);
    L[0] = 1.0f;
    c.traiterCorps (L.data(), nullptr, (int) L.size());
    for (float x : L)
        ASSERT_TRUE (std::isfinite (x));
    EXPECT_GT (std::abs (L[1000]), 0.0f);
}

TEST (Corps, GainsPlacementAndSeries)
{
    // The balance leaves both objects at full level in the middle and silences the one it moves
    // fully away from: B at 0, A at 1. B's own level of 0.6 scales its gain. At width 1 the two
    // sides get 4/3 and 2/3, which still add up to 2.
    struct Cas { float balance, width; float gA, gB, p0, p1; } cas[] = {
        { 0.5f, 0.0f, 1.0f, 0.6f, 1.0f, 1.0f }, { 0.0f, 1.0f, 1.0f, 0.0f, 4.0f / 3.0f, 2.0f / 3.0f }, { 1.0f, 0.0f, 0.0f, 0.6f, 1, 1 } };
    for (const auto& c : cas)
    {
        Corps corps;
        corps.preparer (sr);
        Reglages r;
        r.balance = c.balance;
        r.width = c.width;
        r.B.type = BEAM;
        r.B.level = 0.6f;
        corps.frequence = 220;
        corps.accorder (r);
        EXPECT_NEAR (corps.gainA, c.gA, 1e-6f);
        EXPECT_NEAR (corps.gainB, c.gB, 1e-6f);
        EXPECT_NEAR (corps.panoramique[0], c.p0, 1e-5f);
        EXPECT_NEAR (corps.panoramique[1], c.p1, 1e-5f);
    }
}

TEST (Corps, HandShiftNeedsDistanceAndTime)
{
    Corps corps;
    corps.preparer (sr);
    Reglages r;
    r.touchShift = 1;
    r.shiftChance = 1;
    // hauteur, in semitones, and instant, in samples, carry the hand's state from one note to the
    // next. The far past in instant means that no note came before.
    float hauteur = 0;
    double instant = -1e12;
    corps.demarrer (r, 220, 0.8f, 0, 0, false, 0.0, &hauteur, &instant, nullptr, 0.8f);
    EXPECT_EQ (corps.handShift.remaining, 0);   // the first note only places the hand
    // 220 to 330 Hz is about seven semitones, far enough to shift, so only the gap of 20 ms, or
    // 960 samples, holds it back. As the hand stays at 220 Hz, the next note is measured from
    // there.
    corps.demarrer (r, 330, 0.8f, 0, 0, false, 0.02 * sr, &hauteur, &instant, nullptr, 0.8f);
    EXPECT_EQ (corps.handShift.remaining, 0);   // 20 ms later: no shift, the hand stays
    EXPECT_NEAR (hauteur, 12.0f * std::log2 (220.0f), 1e-4f);
    corps.demarrer (r, 220 * std::exp2 (0.4f / 12.0f), 0.8f, 0, 0, false, 0.1 * sr, &hauteur, &instant, nullptr, 0.8f);
    EXPECT_EQ (corps.handShift.remaining, 0);   // under half a semitone
    corps.demarrer (r, 440, 0.8f, 0, 0, false, 0.2 * sr, &hauteur, &instant, nullptr, 0.8f);
    EXPECT_GT (corps.handShift.remaining, 0);   // the synthetic squeak (no fret-noise bank)
}

TEST (Corps, ElectricPianoKeyUpAndReleaseSound)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    e.prepare (48000.0, 512);
    e.params.set (PhysIdx::enabled, 1);
    e.params.set (PhysIdx::epRelLevel, 1);
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    e.processBlock (b, on);
    for (int i = 0; i < 10; ++i)
    {
        juce::MidiBuffer vide;
        e.processBlock (b, vide);
    }
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (2, 60), 0);
    e.processBlock (b, off);
    EXPECT_TRUE (e.voix[0]->getCorps().releaseSound.playing());

    // With the release level at 0, the key-up must start no release sound at all.
    PhysiqueEngine f (ModelePhysique::epiano);
    f.prepare (48000.0, 512);
    f.params.set (PhysIdx::enabled, 1);
    f.params.set (PhysIdx::epRelLevel, 0);
    f.processBlock (b, on);
    f.processBlock (b, off);
    EXPECT_FALSE (f.voix[0]->getCorps().releaseSound.playing());
}

TEST (Corps, HarderMalletIsBrighterAndABowSustains)
{
    // Returns the centre of the spectrum in FFT bins of about 11.7 Hz. Only the ratio between two
    // hardness settings is used, so it is not converted to hertz.
    const auto centroide = [] (float durete)
    {
        PhysiqueEngine e (ModelePhysique::objects);
        e.prepare (48000.0, 4096);
        e.params.set (PhysIdx::enabled, 1);
        e.params.set (PhysIdx::malletStiff, durete);
        e.params.set (PhysIdx::bOn, 0);
        juce::AudioBuffer<float> b (1, 4096);
        juce::MidiBuffer on;
        on.addEvent (juce::MidiMessage::noteOn (2, 48, (juce::uint8) 100), 0);
        e.processBlock (b, on);
        juce::dsp::FFT fft (12);
        // JUCE's frequency-only transform works in place and needs twice the FFT size, 2 * 4096
        // floats.
        std::vector<float> d (8192, 0.0f);
        std::copy (b.getReadPointer (0), b.getReadPointer (0) + 4096, d.begin());
        fft.performFrequencyOnlyForwardTransform (d.data());
        double num = 0, den = 0;
        for (int k = 1; k < 2048; ++k)
        {
            num += (double) k * d[(size_t) k];
            den += d[(size_t) k];
        }
        return num / den;
    };
    EXPECT_GT (centroide (1.0f), centroide (0.0f) * 1.1);

    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 4800);
    e.params.set (PhysIdx::enabled, 1);
    e.params.set (PhysIdx::aType, STRING);
    e.params.set (PhysIdx::bOn, 0);
    // With the mallet silent and a 0.3 s decay, only the bow can keep the string sounding; 2 s is
    // more than six times that decay.
    e.params.set (PhysIdx::bowLevel, 1);
    e.params.set (PhysIdx::malletLevel, 0);
    e.params.set (PhysIdx::aDecay, 0.3f);
    juce::AudioBuffer<float> b (2, 4800);
    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (2, 55, (juce::uint8) 100), 0);
    e.processBlock (b, on);
    float dernier = 0;
    for (int i = 0; i < 20; ++i)   // 2 s, long after a struck 0.3 s string would have died
    {
        juce::MidiBuffer vide;
        e.processBlock (b, vide);
        dernier = (float) testsupport::rms (b.getReadPointer (0), 4800);
    }
    EXPECT_GT (dernier, 1e-3f);
}
