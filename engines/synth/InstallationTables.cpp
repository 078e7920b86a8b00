/*
 * Unpacks zipped wavetables held in memory into a folder tree, and skips the work when the same
 * set is already installed. The install call compares a stored marker with the signature of the
 * archives and unpacks every archive when they differ. For each WAV entry the path is checked, the
 * bytes are read under a size limit, decoded to one channel, scaled by the gain in the archive's
 * index and written through a temporary file. Failures are collected, so one bad entry does not
 * stop the others. The marker is written last, after a run without failures.
 */
#include "engines/synth/InstallationTables.h"
#include "core/json/JsonLecture.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include "OndavellResources.h"

namespace
{
constexpr juce::int64 largestIndex = 1 << 20;          // index.json larger than this is refused
constexpr juce::int64 largestEntry = 64 << 20;       // a WAV entry larger than this is refused

/** Reads at most `limite` bytes of one entry; false when the entry is missing, unreadable or larger. */
bool lireEntree (juce::ZipFile& zip, int index, juce::int64 limite, juce::MemoryBlock& out)
{
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
    if (in == nullptr)
        return false;
    // The caller reuses one block for several entries and readIntoMemoryBlock appends, so without
    // the reset the previous entry's bytes would come first.
    out.reset();
    // Read one byte beyond the limit so that a larger entry is noticed rather than cut.
    in->readIntoMemoryBlock (out, (ssize_t) limite + 1);
    return (juce::int64) out.getSize() <= limite;
}

// Looks the gain up under the entry's full name in the archive. A missing key, a value that is not
// a number (a string or a boolean) or one that is not finite gives 1.0, which leaves the table's
// level as it is.
double gainOf (const juce::var& index, const juce::String& nom)
{
    if (auto* obj = index.getDynamicObject())
    {
        const auto* v = obj->getProperties().getVarPointer (juce::Identifier (nom));
        if (v != nullptr && (v->isDouble() || v->isInt() || v->isInt64()))
        {
            const double g = (double) *v;
            if (std::isfinite (g))
                return g;
        }
    }
    return 1.0;
}

/** Writes one mono table to dest as 32-bit float WAV through "<name>.tmp" beside it. */
bool ecrireTable (const juce::AudioBuffer<float>& mono, double rate, const juce::File& dest)
{
    const auto temp = dest.getSiblingFile (dest.getFileName() + ".tmp");
    temp.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (temp, 32768);
    if (! stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 1, 32, {}, 0));
    if (writer == nullptr)
    {
        // The failed call has not taken the stream, so it is closed here, before the file it holds
        // open is deleted.
        stream.reset();
        temp.deleteFile();
        return false;
    }
    stream.release();   // the writer owns it now
    const bool written = writer->writeFromAudioSampleBuffer (mono, 0, mono.getNumSamples());
    writer.reset();     // writes the header and closes the file

    // Closing the writer reports no error, so the size on disk serves as the check: 2048 samples
    // need at least 8192 bytes, and the header comes on top.
    const auto expected = (juce::int64) mono.getNumSamples() * 4;
    if (! written || temp.getSize() < expected || ! temp.moveFileTo (dest))
    {
        temp.deleteFile();
        return false;
    }
    return true;
}

/** Decodes one WAV entry (first channel) into mono; false when it is not a readable WAV. */
bool decode (const juce::MemoryBlock& octets, juce::AudioBuffer<float>& mono, double& rate)
{
    juce::WavAudioFormat wav;
    // The input stream refers to octets without copying them, so the reader must not outlive the
    // block. The final true deletes the stream if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (octets, false), true));
    if (reader == nullptr || reader->numChannels < 1 || reader->bitsPerSample < 8
        || ! (reader->sampleRate > 0.0) || reader->sampleRate > 1.0e6)
        return false;

    // The header's length is a claim: never read more frames than the bytes can hold.
    const auto bytesPerFrame = (juce::int64) reader->numChannels * (reader->bitsPerSample / 8);
    // For 16-bit stereo a frame takes 4 bytes, so an entry of 4096 bytes yields at most 1024
    // frames whatever its header says. The divisor is at least 1 because of the channel and bit
    // depth checks above.
    const auto longueur = juce::jmin (reader->lengthInSamples, (juce::int64) octets.getSize() / bytesPerFrame);
    if (longueur <= 0)
        return false;

    mono.setSize (1, (int) longueur);
    if (! reader->read (&mono, 0, (int) longueur, 0, true, false))
        return false;
    rate = reader->sampleRate;
    return true;
}
} // namespace

juce::File InstallationTables::dossierPaquet (const juce::File& racine)
{
    return racine.getChildFile ("KESTRUMA");
}

std::vector<ArchiveTables> InstallationTables::embeddedArchives()
{
    std::vector<ArchiveTables> out;
    for (int i = 0; i < OndavellResources::namedResourceListSize; ++i)
    {
        const juce::String nom (OndavellResources::originalFilenames[i]);
        if (! nom.startsWithIgnoreCase ("KESTRUMATables") || ! nom.endsWithIgnoreCase (".zip"))
            continue;
        int taille = 0;
        const char* data = OndavellResources::getNamedResource (OndavellResources::namedResourceList[i], taille);
        if (data != nullptr && taille > 0)
            out.push_back ({ nom, data, (size_t) taille });
    }
    return out;
}

juce::String InstallationTables::signature (const std::vector<ArchiveTables>& archives)
{
    juce::String s;
    for (const auto& a : archives)
        s << a.nom << ":" << juce::String ((juce::uint64) a.taille) << ";";
    return s;
}

juce::File InstallationTables::entryPath (const juce::File& dossier, const juce::String& entree)
{
    // "Bass/a.wav" gives Bass/a.wav inside dossier, while "/a.wav" and "Bass//a.wav" split into an
    // empty part and are refused.
    const auto parts = juce::StringArray::fromTokens (entree, "/", {});
    if (parts.isEmpty())
        return {};
    juce::File f = dossier;
    for (const auto& p : parts)
    {
        if (p.isEmpty() || p == "." || p == ".." || p.containsAnyOf ("\\:"))
            return {};
        for (auto c = p.getCharPointer(); ! c.isEmpty(); ++c)
            if (*c < 0x20 || *c == 0x7f)
                return {};
        f = f.getChildFile (p);
    }
    return f.isAChildOf (dossier) ? f : juce::File();
}

bool InstallationTables::installerArchive (const ArchiveTables& archive, const juce::File& dossier)
{
    juce::ZipFile zip (new juce::MemoryInputStream (archive.donnees, archive.taille, false), true);

    juce::MemoryBlock octets;
    const int indexEntree = zip.getIndexOfFileName ("index.json");
    // An archive without a readable index is refused before any of its tables is written, since
    // their gains would be unknown.
    if (indexEntree < 0 || ! lireEntree (zip, indexEntree, largestIndex, octets))
        return false;
    juce::var index;
    if (JsonLecture::parse (octets.toString(), index).failed())
        return false;
    if (! index.isObject() || index.isArray() || index.getDynamicObject() == nullptr)
        return false;

    bool whole = true;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entree = zip.getEntry (i);
        if (entree == nullptr || ! entree->filename.endsWithIgnoreCase (".wav"))
            continue;

        // A name that would leave the folder is never written; it is no passing failure either,
        // so it does not hold back the marker.
        const auto dest = entryPath (dossier, entree->filename);
        if (dest == juce::File())
            continue;

        juce::AudioBuffer<float> mono;
        double rate = 44100.0;
        if (! lireEntree (zip, i, largestEntry, octets) || ! decode (octets, mono, rate))
        {
            // The loop goes on, so the remaining tables are still installed, while the false
            // result keeps the marker from being written and lets the next call try again.
            whole = false;
            continue;
        }
        mono.applyGain ((float) gainOf (index, entree->filename));

        if (! dest.getParentDirectory().createDirectory() || ! ecrireTable (mono, rate, dest))
            whole = false;
    }
    return whole;
}

bool InstallationTables::installer (const std::vector<ArchiveTables>& archives, const juce::File& racine)
{
    if (archives.empty())
        return true;

    const auto sig = signature (archives);
    const auto dossier = dossierPaquet (racine);
    const auto marque = dossier.getChildFile (".paquet");
    // Comparing sizes first avoids loading a file that cannot match. A single archive a.zip of
    // 1000 bytes has the marker text "a.zip:1000;".
    if (marque.existsAsFile() && marque.getSize() == (juce::int64) sig.getNumBytesAsUTF8()
        && marque.loadFileAsString() == sig)
        return true;

    if (! dossier.createDirectory() || ! racine.getChildFile ("User").createDirectory())
        return false;

    bool whole = true;
    // The call stands before && so that each archive is unpacked even after an earlier one has
    // failed.
    for (const auto& a : archives)
        whole = installerArchive (a, dossier) && whole;
    if (! whole)
        return false;

    // The signature goes to a temporary file that then replaces the marker, so a failed write
    // leaves the old marker in place. The inner block closes the stream before the swap.
    juce::TemporaryFile temp (marque, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.writeText (sig, false, false, "\r\n"))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
