// Debian's lmms-common piano notes, turned into WAV, AIFF and FLAC by sox, dropped into a new
// instrument and compared with each other.
#include "engines/dna/DNAComparaison.h"
#include "engines/dna/DNADossiers.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNASampleImporter.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
const juce::File pianos { "/usr/share/lmms/samples/instruments" };

// Converts one file, with sox choosing the formats from the two extensions. False when sox cannot
// start, ends with an error, or leaves no output file.
bool sox (const juce::File& in, const juce::File& out)
{
    juce::ChildProcess p;
    // The arguments go as an array and not through a shell, so paths with spaces need no quoting.
    if (! p.start (juce::StringArray { "sox", in.getFullPathName(), out.getFullPathName() }))
        return false;
    p.waitForProcessToFinish (60000);
    return p.getExitCode() == 0 && out.existsAsFile();
}
} // namespace

TEST (DnaRealRecordings, ThreeFormatsImportAndCompare)
{
    if (! pianos.getChildFile ("piano01.ogg").existsAsFile() || ! juce::File ("/usr/bin/sox").existsAsFile())
        GTEST_SKIP() << "lmms-common and sox are needed";
    const auto dir = dnatest::freshFolder ("real-compare");
    // Two of the three files hold the same recording under different names; the test still expects
    // three separate zones.
    const auto wav = dir.getChildFile ("piano01_v30.wav"), aiff = dir.getChildFile ("piano01_v120.aiff"),
               flac = dir.getChildFile ("piano02_v60.flac");
    ASSERT_TRUE (sox (pianos.getChildFile ("piano01.ogg"), wav));
    ASSERT_TRUE (sox (pianos.getChildFile ("piano01.ogg"), aiff));
    ASSERT_TRUE (sox (pianos.getChildFile ("piano02.ogg"), flac));

    const auto made = DNADossiers::creerInstrument (dir, "Piano");
    ASSERT_TRUE (made.ok);
    juce::String error;
    auto instrument = DNAFolderWatcher::lireDossier (made.dossier, error);
    ASSERT_NE (instrument, nullptr) << error;
    const auto bilan = DNASampleImporter::importer (*instrument, { wav.getFullPathName(), aiff.getFullPathName(), flac.getFullPathName() });
    EXPECT_EQ (bilan.added + bilan.replaced, 3) << bilan.refused.joinIntoString ("\n");
    // The importer changes the folder on disk, so the instrument is read again before its zones
    // are looked at.
    instrument = DNAFolderWatcher::lireDossier (made.dossier, error);
    ASSERT_NE (instrument, nullptr) << error;
    ASSERT_EQ (instrument->zones.size(), 3u);

    // The zone of the WAV copy of piano01 (zones keep the importer's order, not the drop's).
    size_t k = 0;
    while (k < instrument->zones.size() && ! instrument->zones[k].sample.contains ("piano01_v30"))
        ++k;
    // When no zone matches, k has run to the end, and indexing with it would read past the zones.
    ASSERT_LT (k, instrument->zones.size());
    const auto& z = instrument->zones[k];
    const auto reference = made.dossier.getChildFile (z.sample);
    const auto same = DNAComparaison::comparer (reference, aiff, z.note, instrument->scoreWeights);
    const auto other = DNAComparaison::comparer (reference, flac, z.note, instrument->scoreWeights);
    ASSERT_TRUE (same.startsWith ("Score vs piano01_v120.aiff:  ")) << same;
    ASSERT_TRUE (other.startsWith ("Score vs piano02_v60.flac:  ")) << other;
    // Reads the number after the first colon and two spaces. Text without a number would count as
    // 0, the best score, which is why both prefixes are asserted first.
    const auto total = [] (const juce::String& s) { return s.fromFirstOccurrenceOf (":  ", false, false).getDoubleValue(); };
    // A lower score means closer: the other copy of the same recording must beat the other note.
    EXPECT_LT (total (same), total (other)) << same << "\n" << other;
}
