/*
 * Synthesises short sounds, writes them to disk, captures them through lireCapture or
 * CaptureObjet::capturerFichier, and checks the resulting table, the engine's state and the
 * refusal texts. tinte makes a decaying sine from a chosen frequency and decay, so the expected
 * root and ring follow from its arguments, and ecrire stores it as a 16-bit file. The engine test
 * is one long sequence in which later steps rely on the tables and names left by earlier ones. The
 * memory test reads its file in a separate process, because the limit it sets lasts until that
 * process ends.
 */
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace Physique;
using namespace testsupport;

namespace
{
constexpr double pi = 3.14159265358979323846;

juce::File dossier()
{
    auto d = testHome().getChildFile ("captures");
    d.createDirectory();
    return d;
}

/** Writes `canaux` as a 16-bit file whose format follows the extension (.wav, .aiff, .flac). */
juce::File ecrire (const juce::String& nom, const std::vector<std::vector<float>>& canaux, double sr)
{
    // The channel list must not be empty, and each channel needs at least as many samples as the
    // first, whose length sizes the buffer.
    const auto f = dossier().getChildFile (nom);
    // A juce::FileOutputStream appends to an existing file, so a file left by an earlier run has
    // to go first.
    f.deleteFile();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (f.getFileExtension());
    EXPECT_NE (format, nullptr);
    juce::AudioBuffer<float> b ((int) canaux.size(), (int) canaux[0].size());
    for (int c = 0; c < b.getNumChannels(); ++c)
        b.copyFrom (c, 0, canaux[(size_t) c].data(), b.getNumSamples());
    // The writer owns the stream. Both are closed when w is destroyed on return, so the caller
    // gets a finished file.
    std::unique_ptr<juce::AudioFormatWriter> w (format->createWriterFor (new juce::FileOutputStream (f), sr,
                                                                         (unsigned) b.getNumChannels(), 16, {}, 0));
    EXPECT_NE (w, nullptr);
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}

std::vector<float> tinte (double hz, double t60, double secondes, double sr, double amplitude = 0.7)
{
    std::vector<float> x ((size_t) (secondes * sr));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = (double) i / sr;
        x[i] = (float) (amplitude * std::pow (10.0, -3.0 * t / t60) * std::sin (2.0 * pi * hz * t + 0.3));
    }
    return x;
}

// An empty slot gives an empty string, so a missing table shows up as a failed comparison instead
// of a null dereference.
juce::String nomDe (const TableCapturee* t) { return t == nullptr ? juce::String() : juce::String::fromUTF8 (t->name); }
} // namespace

TEST (CaptureFichier, AcceptsTheFourExtensionsInAnyCase)
{
    for (const char* ok : { "a.wav", "b.WAV", "c.aif", "d.AIFF", "e.flac", "f.Flac" })
        EXPECT_TRUE (estSon (juce::File ("/tmp/" + juce::String (ok)))) << ok;
    // Only the last extension counts, so "c.wav.txt" is refused, and a bare "wav" has no extension
    // at all.
    for (const char* non : { "a.mp3", "b.ogg", "wav", "c.wav.txt" })
        EXPECT_FALSE (estSon (juce::File ("/tmp/" + juce::String (non)))) << non;
}

TEST (CaptureFichier, ReadsTheFirstTwentySecondsAsTheMeanOfTheChannels)
{
    // A louder tone at 30 s would become the peak and the root if it were read.
    auto x = tinte (440.0, 2.0, 40.0, 8000.0, 0.4);
    const auto tard = tinte (1500.0, 1.0, 5.0, 8000.0, 0.95);
    // The late tone fills samples 240000 to 279999 of 320000, which lies inside x and wholly after
    // the 20 s mark.
    std::copy (tard.begin(), tard.end(), x.begin() + 30 * 8000);
    const auto r = lireCapture (ecrire ("long.wav", { x }, 8000.0));
    ASSERT_TRUE (r.ok) << r.message;
    EXPECT_NEAR (r.table.root, 440.0, 2.0);
    EXPECT_EQ (juce::String (r.table.name), "long");

    const auto gauche = tinte (660.0, 1.0, 2.0, 44100.0);
    const auto seul = lireCapture (ecrire ("seul.wav", { gauche }, 44100.0));
    // Averaging gauche with a silent channel halves its amplitude, so the matching levels and hits
    // below also show that the table does not depend on loudness. The tolerances leave room for
    // 16-bit rounding.
    const auto stereo = lireCapture (ecrire ("stereo.wav", { gauche, std::vector<float> (gauche.size(), 0.0f) }, 44100.0));
    ASSERT_TRUE (seul.ok && stereo.ok);
    ASSERT_EQ (seul.table.count, stereo.table.count);
    EXPECT_NEAR (seul.table.root, stereo.table.root, 0.01);
    EXPECT_NEAR (seul.table.ring, stereo.table.ring, 0.01 * seul.table.ring);
    for (int i = 0; i < seul.table.count; ++i)
        EXPECT_NEAR (seul.table.levels[i], stereo.table.levels[i], 1e-3);
    for (int i = 0; i < seul.table.hitCount; i += 97)
        EXPECT_NEAR (seul.table.hit[i], stereo.table.hit[i], 1e-3);
}

TEST (CaptureFichier, RefusesWhatCannotBeReadWithAClearText)
{
    const auto texte = writeText (dossier(), "pas-un-son.wav", "this is not audio");
    auto r = lireCapture (texte);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "This file cannot be read as audio.");
    EXPECT_EQ (texteRefusCapture (texte, r.message), "pas-un-son.wav: This file cannot be read as audio.");

    // A header claiming far more samples than the file holds: read only what is there.
    auto f = ecrire ("menteur.wav", { tinte (440.0, 1.0, 1.0, 44100.0) }, 44100.0);
    juce::MemoryBlock octets;
    ASSERT_TRUE (f.loadFileAsData (octets));
    auto* p = static_cast<uint8_t*> (octets.getData());
    // The scan starts after the 12 bytes of RIFF, size and WAVE. The bound keeps both the tag and
    // the 4-byte size after it inside the block.
    for (size_t i = 12; i + 8 <= octets.getSize(); ++i)
        if (std::memcmp (p + i, "data", 4) == 0)
        {
            // This claims 2147483632 bytes, while one second of 16-bit mono at 44100 Hz holds
            // 88200.
            const uint32_t enorme = 0x7ffffff0u;
            std::memcpy (p + i + 4, &enorme, 4);
            break;
        }
    ASSERT_TRUE (f.replaceWithData (octets.getData(), octets.getSize()));
    r = lireCapture (f);
    ASSERT_TRUE (r.ok) << r.message;
    EXPECT_NEAR (r.table.root, 440.0, 1.0);

    // A rate above 768 kHz in the header is refused, as the other readers refuse it.
    auto* taux = p;
    for (size_t i = 12; i + 16 <= octets.getSize(); ++i)
        if (std::memcmp (p + i, "fmt ", 4) == 0)
        {
            // The rate lies 12 bytes from the tag's start: 4 for the tag, 4 for the chunk size, 2
            // for the format and 2 for the channel count. The byte rate comes right after it.
            taux = p + i + 12;
            break;
        }
    ASSERT_NE (taux, p);
    // Mono 16-bit takes 2 bytes per sample frame, so the byte rate is 1600000 and stays consistent
    // with the changed rate.
    const uint32_t rapide = 800000, octetsParSeconde = rapide * 2;
    std::memcpy (taux, &rapide, 4);
    std::memcpy (taux + 4, &octetsParSeconde, 4);
    ASSERT_TRUE (f.replaceWithData (octets.getData(), octets.getSize()));
    r = lireCapture (f);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "The sample rate is above 768 kHz.");
}

TEST (CaptureFichier, SoftAndHardCapturesChangeOnlyTheirObject)
{
    PhysiqueEngine moteur (0);
    auto& p = moteur.params;
    const float aTuneAvant = p.get (PhysIdx::aTune);

    // A root ringing 35 s: the decay is held to the row, the table keeps its ring.
    const auto longue = ecrire ("cloche.flac", { tinte (300.0, 35.0, 20.0, 22050.0) }, 22050.0);
    auto r = CaptureObjet::capturerFichier (moteur, 0, false, longue);
    ASSERT_TRUE (r.ok) << r.message;
    // The 20 s file covers only about 34 dB of the 60 dB decay (60 x 20 / 35), so a ring above 25
    // s has to be extrapolated from the slope.
    EXPECT_GT (r.table.ring, 25.0f);
    EXPECT_EQ (p.get (PhysIdx::aType), 7.0f);
    EXPECT_EQ (p.get (PhysIdx::aDecay), (float) PhysiqueParams::desc (PhysIdx::aDecay).maximum);
    EXPECT_EQ (p.get (PhysIdx::aDecay), 20.0f);
    EXPECT_EQ (p.get (PhysIdx::aOn), 1.0f);
    EXPECT_EQ (p.get (PhysIdx::aTune), aTuneAvant);
    EXPECT_EQ (moteur.aPreset, "cloche");
    EXPECT_EQ (CaptureObjet::nomCapture (moteur, 0, false), "cloche");

    const float bTypeAvant = p.get (PhysIdx::bType);
    // Snapshot of the whole row, indexed like PhysIdx. Only object A's entries are compared
    // afterwards, since the capture into object 1 is meant to change B's.
    std::vector<float> a;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        a.push_back (p.get (i));
    const auto verre = ecrire ("verre.WAV", { tinte (1200.0, 1.5, 2.0, 44100.0) }, 44100.0);
    ASSERT_TRUE (CaptureObjet::capturerFichier (moteur, 1, false, verre).ok);
    EXPECT_EQ (p.get (PhysIdx::bType), 7.0f);
    EXPECT_NE (bTypeAvant, 7.0f);
    for (const int i : { PhysIdx::aOn, PhysIdx::aType, PhysIdx::aDecay, PhysIdx::aMaterial, PhysIdx::aTone,
                         PhysIdx::aHit, PhysIdx::aShape, PhysIdx::aCapKey, PhysIdx::aIrreg })
        EXPECT_EQ (p.get (i), a[(size_t) i]) << i;
    EXPECT_EQ (nomDe (p.captures[0].load()), "cloche");

    // HARD adds a table and changes nothing else; a new SOFT capture empties it.
    p.retouches[0].editLevel[3].store (0.5f);
    ASSERT_TRUE (CaptureObjet::capturerFichier (moteur, 0, true, verre).ok);
    EXPECT_EQ (nomDe (p.captures[2].load()), "verre");
    EXPECT_EQ (nomDe (p.captures[0].load()), "cloche");
    EXPECT_EQ (p.retouches[0].editLevel[3].load(), 0.5f);
    ASSERT_TRUE (CaptureObjet::capturerFichier (moteur, 0, false, verre).ok);
    EXPECT_EQ (p.captures[2].load(), nullptr);
    EXPECT_EQ (p.retouches[0].editLevel[3].load(), 0.0f);

    // A refusal changes nothing: tables, parameters, names.
    ASSERT_TRUE (CaptureObjet::capturerFichier (moteur, 0, true, longue).ok);
    const auto* doux = p.captures[0].load();
    const auto* dur = p.captures[2].load();
    std::vector<float> avant;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        avant.push_back (p.get (i));
    const auto silence = ecrire ("silence.wav", { std::vector<float> (44100, 0.0f) }, 44100.0);
    r = CaptureObjet::capturerFichier (moteur, 0, false, silence);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "The sound is silent.");
    // Comparing pointers also catches a table rebuilt under the same name.
    EXPECT_EQ (p.captures[0].load(), doux);
    EXPECT_EQ (p.captures[2].load(), dur);
    EXPECT_EQ (moteur.aPreset, "verre");
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        EXPECT_EQ (p.get (i), avant[(size_t) i]) << i;

    CaptureObjet::oublierHard (moteur, 0);
    EXPECT_EQ (p.captures[2].load(), nullptr);
    EXPECT_EQ (nomDe (p.captures[0].load()), "verre");
}

/** Reads a capture file with the address space limited to what the process uses and 4 MB more,
    prints the refusal's message ("ok" when it was read) and ends the process. */
[[noreturn]] static void lireSousLimite (const juce::File& fichier)
{
    // The first field of statm is the total size of the address space, counted in pages.
    long pages = 0;
    if (FILE* f = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose (f);
    }
    const rlim_t limite = (rlim_t) pages * (rlim_t) sysconf (_SC_PAGESIZE) + (rlim_t) (4 << 20);
    const rlimit r { limite, limite };
    // This lowers the hard limit too, which an unprivileged process cannot raise again.
    setrlimit (RLIMIT_AS, &r);
    const auto resultat = lireCapture (fichier);
    std::fputs (resultat.ok ? "ok" : resultat.message.c_str(), stderr);
    // _Exit skips destructors and exit handlers, which might need memory themselves. The message
    // is already out because stderr is unbuffered.
    std::_Exit (0);
}

TEST (CaptureFichier, RunningOutOfMemoryIsARefusalNotACrash)
{
    // A 20 s stereo file at 96 kHz read in a process whose address space cannot hold its buffers.
    // The process is a fresh one, this test run again alone: what earlier tests freed in this
    // one's heaps lies inside its address space already and would hold the buffers.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Each channel has 1920000 samples, or 7.68 MB as floats, so even one exceeds the 4 MB margin.
    // The "threadsafe" child runs this test from its start, so it writes the file before the limit
    // applies.
    const auto gros = ecrire ("gros.wav", { tinte (500.0, 3.0, 20.0, 96000.0), tinte (500.0, 3.0, 20.0, 96000.0) }, 96000.0);
    // The exit code is 0 whether the file was read or refused, so only the text on stderr tells
    // the two apart.
    EXPECT_EXIT (lireSousLimite (gros), ::testing::ExitedWithCode (0), "Not enough memory to analyse this sound\\.");
}
