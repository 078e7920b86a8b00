// The fret-noise folder under the test HOME: what a scan reads (64 sounds, the first by path,
// sorted by length; 3 s of mono mean; unreadable, foreign and sub-folder files ignored; broken
// headers skipped), when it rebuilds, the empty bank's fallback to the synthetic squeak, and 100
// folder changes while the objects voices play recorded shifts.
#include "engines/physical/Frettes.h"
#include "engines/physical/PhysiqueEngine.h"
#include "core/settings/Produits.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PhysIdx;

namespace
{
juce::File dossier() { return Produits::sousDossier ("FretNoises"); }

/** A fresh, empty fret-noise folder. */
juce::File viderDossier()
{
    auto d = dossier();
    d.deleteRecursively();
    d.createDirectory();
    return d;
}

/** Writes `frames` frames of a decaying tone in the format of the file's extension. */
bool ecrire (const juce::File& f, int frames, double sr = 44100.0, int canaux = 1, float niveau = 0.5f,
             const juce::AudioBuffer<float>* source = nullptr)
{
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    auto* format = fm.findFormatForFileExtension (f.getFileExtension());
    if (format == nullptr)
        return false;
    f.deleteFile();
    std::unique_ptr<juce::OutputStream> flux (f.createOutputStream().release());
    if (flux == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> w (format->createWriterFor (flux.get(), sr, (unsigned) canaux, 16, {}, 0));
    if (w == nullptr)
        return false;
    flux.release();
    if (source != nullptr)
        return w->writeFromAudioSampleBuffer (*source, 0, source->getNumSamples());
    juce::AudioBuffer<float> b (canaux, frames);
    for (int c = 0; c < canaux; ++c)
        for (int i = 0; i < frames; ++i)
            b.setSample (c, i, niveau * (c == 0 ? 1.0f : -0.5f) * std::sin (0.05f * (float) i) * std::exp (-(float) i / 4000.0f));
    return w->writeFromAudioSampleBuffer (b, 0, frames);
}

/** Scans now and waits for the worker, then publishes on this (the message) thread. */
void scanner (ChargeurFrettes& c)
{
    c.relire();
    ASSERT_TRUE (c.attendre (20000));
    c.publierPret();
}

std::vector<double> durees (const Physique::BanqueFrettes& b)
{
    std::vector<double> d;
    for (const auto& s : b.sons)
        d.push_back (s.duree());
    return d;
}
} // namespace

TEST (Frettes, ConstructionReadsNothing)
{
    auto d = viderDossier();
    ASSERT_TRUE (ecrire (d.getChildFile ("a.wav"), 1000));
    ChargeurFrettes c;
    EXPECT_EQ (c.banquePubliee(), nullptr);
    EXPECT_EQ (c.banquesRetenues(), 0u);
    scanner (c);
    ASSERT_NE (c.banquePubliee(), nullptr);
    EXPECT_EQ (c.banquePubliee()->sons.size(), 1u);
}

TEST (Frettes, SeventyReadableFilesGiveTheFirstSixtyFourByPathSortedByLength)
{
    auto d = viderDossier();
    // Real hits from Debian's lmms-common, converted to the three formats, first in path order.
    int convertis = 0;
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    const char* extensions[3] = { ".wav", ".aiff", ".flac" };
    for (const char* sous : { "drums", "misc" })
    {
        const auto source = testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/") + sous).toRawUTF8());
        if (! source.isDirectory())
            continue;
        auto fichiers = source.findChildFiles (juce::File::findFiles, false, "*.ogg");
        fichiers.sort();
        for (int k = 0; k < fichiers.size() && convertis < 12; k += 5)
        {
            std::unique_ptr<juce::AudioFormatReader> r (fm.createReaderFor (fichiers[k]));
            if (r == nullptr)
                continue;
            const int n = (int) std::min<juce::int64> (r->lengthInSamples, (juce::int64) (r->sampleRate * 4.0));
            juce::AudioBuffer<float> b ((int) r->numChannels, n);
            r->read (&b, 0, n, 0, true, true);
            const auto nom = juce::String ("a_") + juce::String (convertis).paddedLeft ('0', 2) + extensions[convertis % 3];
            if (ecrire (d.getChildFile (nom), n, r->sampleRate, (int) r->numChannels, 0.5f, &b))
                ++convertis;
        }
    }
    // Generated files fill up to 64; six short ones come last in path order and must be left out.
    for (int i = convertis; i < 64; ++i)
        ASSERT_TRUE (ecrire (d.getChildFile ("g_" + juce::String (i).paddedLeft ('0', 2) + extensions[i % 3]), 200 + 37 * i));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE (ecrire (d.getChildFile ("z_" + juce::String (i) + ".wav"), 17));
    ASSERT_EQ (ChargeurFrettes::lister (d).size(), 70);

    ChargeurFrettes c;
    scanner (c);
    const auto* b = c.banquePubliee();
    ASSERT_NE (b, nullptr);
    ASSERT_EQ (b->sons.size(), 64u);
    const auto d2 = durees (*b);
    EXPECT_TRUE (std::is_sorted (d2.begin(), d2.end()));
    for (const auto& s : b->sons)
    {
        EXPECT_NE (s.echantillons.size(), 17u);
        EXPECT_LE (s.duree(), 3.0 + 1e-6);
    }
    // The same durations as the first 64 files read one by one.
    std::vector<double> attendues;
    const auto liste = ChargeurFrettes::lister (d);
    for (int i = 0; i < 64; ++i)
    {
        std::unique_ptr<juce::AudioFormatReader> r (fm.createReaderFor (liste[i]));
        ASSERT_NE (r, nullptr);
        attendues.push_back ((double) std::min<juce::int64> (r->lengthInSamples, (juce::int64) (r->sampleRate * 3.0)) / r->sampleRate);
    }
    std::sort (attendues.begin(), attendues.end());
    for (size_t i = 0; i < 64; ++i)
        EXPECT_NEAR (d2[i], attendues[i], 1e-9) << i;
}

TEST (Frettes, LongStereoFileGivesThreeSecondsOfMonoMean)
{
    auto d = viderDossier();
    ASSERT_TRUE (ecrire (d.getChildFile ("long.wav"), 480000, 48000.0, 2));
    ChargeurFrettes c;
    scanner (c);
    ASSERT_NE (c.banquePubliee(), nullptr);
    ASSERT_EQ (c.banquePubliee()->sons.size(), 1u);
    const auto& s = c.banquePubliee()->sons[0];
    EXPECT_EQ (s.echantillons.size(), 144000u);
    EXPECT_EQ (s.tauxEch, 48000.0f);
    // Left x and right -x/2 mix to x/4.
    for (int i : { 10, 1000, 20000 })
    {
        const float x = 0.5f * std::sin (0.05f * (float) i) * std::exp (-(float) i / 4000.0f);
        EXPECT_NEAR (s.echantillons[(size_t) i], 0.25f * x, 1e-3f) << i;
    }
}

TEST (Frettes, UnreadableForeignSubFolderAndBrokenHeaderFilesAreIgnored)
{
    auto d = viderDossier();
    ASSERT_TRUE (ecrire (d.getChildFile ("bon.wav"), 3000));
    d.getChildFile ("bruit.wav").replaceWithText ("not a sound at all");
    ASSERT_TRUE (ecrire (d.getChildFile ("autre.ogg"), 3000) || d.getChildFile ("autre.ogg").replaceWithText ("x"));
    d.getChildFile ("notes.txt").replaceWithText ("hello");
    ASSERT_TRUE (d.getChildFile ("sous").createDirectory());
    ASSERT_TRUE (ecrire (d.getChildFile ("sous").getChildFile ("cache.wav"), 3000));
    // A WAV whose header claims far more frames than its bytes hold.
    {
        const auto f = d.getChildFile ("tronque.wav");
        ASSERT_TRUE (ecrire (f, 48000));
        juce::MemoryBlock m;
        f.loadFileAsData (m);
        m.setSize (2000);
        f.replaceWithData (m.getData(), m.getSize());
    }
    // A WAV whose header gives a sample rate of zero.
    {
        const auto f = d.getChildFile ("zero.wav");
        ASSERT_TRUE (ecrire (f, 3000));
        juce::MemoryBlock m;
        f.loadFileAsData (m);
        auto* o = static_cast<uint8_t*> (m.getData());
        for (size_t i = 12; i + 8 < m.getSize(); ++i)
            if (std::memcmp (o + i, "fmt ", 4) == 0)
            {
                std::memset (o + i + 12, 0, 4);
                break;
            }
        f.replaceWithData (m.getData(), m.getSize());
    }
    ASSERT_EQ (ChargeurFrettes::lister (d).size(), 4);
    ChargeurFrettes c;
    scanner (c);
    ASSERT_NE (c.banquePubliee(), nullptr);
    ASSERT_EQ (c.banquePubliee()->sons.size(), 1u);
    EXPECT_EQ (c.banquePubliee()->sons[0].echantillons.size(), 3000u);
}

TEST (Frettes, TouchingAFileRebuildsWithinTheTimerPeriodAndAnUnchangedFolderReadsNothing)
{
    auto d = viderDossier();
    const auto f = d.getChildFile ("a.wav");
    ASSERT_TRUE (ecrire (f, 1000));
    ChargeurFrettes c;
    scanner (c);
    const auto* premier = c.banquePubliee();
    ASSERT_NE (premier, nullptr);
    // Same names, sizes and times: nothing read, nothing published.
    scanner (c);
    EXPECT_EQ (c.banquePubliee(), premier);
    EXPECT_EQ (c.banquesRetenues(), 1u);
    // A new modification time: the timer rebuilds within its 3 s period.
    ASSERT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    const auto debut = juce::Time::getMillisecondCounter();
    while (c.banquePubliee() == premier && juce::Time::getMillisecondCounter() - debut < 6000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_NE (c.banquePubliee(), premier);
    // One timer period, and a little for the decoding and a busy machine.
    EXPECT_LT (juce::Time::getMillisecondCounter() - debut, 4000u);
}

TEST (Frettes, EmptiedFolderPublishesAnEmptyBankAndShiftsFallBackToTheSqueak)
{
    auto d = viderDossier();
    ASSERT_TRUE (ecrire (d.getChildFile ("a.wav"), 4000));
    ASSERT_TRUE (ecrire (d.getChildFile ("b.wav"), 9000));
    mesures::Banc banc (ModelePhysique::objects, 48000.0, 256);
    banc.e.params.set (touchShift, 1.0f);
    banc.e.params.set (shiftChance, 1.0f);
    banc.e.params.set (shiftSource, 1.0f);
    auto& c = *banc.e.chargeurFrettes;
    scanner (c);
    const auto joue = [&] (int note)
    {
        banc.bloc ({ juce::MidiMessage::noteOn (2, note, (juce::uint8) 100) });
        const Physique::BanqueFrettes* lue = nullptr;
        bool geste = false;
        for (auto* v : banc.e.voix)
            if (v->isActive() && v->getCurrentlyPlayingNote().initialNote == note)
            {
                lue = v->getCorps().banqueLue();
                geste = v->getCorps().handShift.remaining > 0;
            }
        banc.rendre (0.1);
        banc.bloc ({ juce::MidiMessage::noteOff (2, note) });
        return std::make_pair (lue, geste);
    };
    joue (50);
    auto [lue, geste] = joue (57);
    EXPECT_TRUE (geste);
    EXPECT_EQ (lue, c.banquePubliee());

    ASSERT_TRUE (d.deleteRecursively() && d.createDirectory());
    scanner (c);
    ASSERT_NE (c.banquePubliee(), nullptr);
    EXPECT_TRUE (c.banquePubliee()->sons.empty());
    banc.rendre (0.05);
    std::tie (lue, geste) = joue (50);
    EXPECT_TRUE (geste) << "the shift still sounds, as the synthetic squeak";
    EXPECT_EQ (lue, nullptr);
}

TEST (Frettes, HundredFolderChangesWhileNotesPlayKeepMemoryBoundedAndNoVoiceReadsAFreedBank)
{
    auto d = viderDossier();
    mesures::Banc banc (ModelePhysique::objects, 48000.0, 256);
    banc.e.params.set (touchShift, 1.0f);
    banc.e.params.set (shiftChance, 1.0f);
    banc.e.params.set (shiftSource, 1.0f);
    auto& c = *banc.e.chargeurFrettes;
    size_t plusGrand = 0;
    int lectures = 0;
    for (int k = 0; k < 100; ++k)
    {
        // Each change writes a new long sound, so a shift started now outlives later changes.
        ASSERT_TRUE (ecrire (d.getChildFile ("son" + juce::String (k % 3) + ".wav"), 2000 + 600 * (k % 7) + k));
        c.relire();
        const int note = 40 + (k * 7) % 24;
        for (int b = 0; b < 6; ++b)
        {
            if (b == 2)
                c.publierPret();
            if (b == 0)
                banc.bloc ({ juce::MidiMessage::noteOn (2 + k % 4, note, (juce::uint8) 100) });
            else if (b == 5)
                banc.bloc ({ juce::MidiMessage::noteOff (2 + (k + 2) % 4, 40 + ((k - 2) * 7) % 24) });
            else
                banc.bloc();
            for (auto* v : banc.e.voix)
                if (const auto* lue = v->getCorps().banqueLue())
                {
                    ++lectures;
                    ASSERT_TRUE (c.retient (lue)) << "a voice reads a freed bank at change " << k;
                }
            c.liberer();
        }
        c.attendre (20000);
        plusGrand = std::max (plusGrand, c.banquesRetenues());
    }
    EXPECT_GT (lectures, 100);
    // The published bank, the one being built and those voices still play from (at most one per voice).
    EXPECT_LE (plusGrand, 2u + banc.e.voix.size());
    for (int b = 0; b < 100; ++b)
        banc.bloc();
    c.publierPret();
    c.liberer();
    EXPECT_LE (c.banquesRetenues(), 2u);
}
