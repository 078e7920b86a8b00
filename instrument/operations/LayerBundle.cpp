/*
 * Packs one layer of the instrument into a ZIP archive and reads such an archive back over a
 * layer. Both directions work in a scratch folder that vanishes when the operation returns. Export
 * writes the description and the sample files there, zips them into a temporary file and moves
 * that over the target. Import checks the archive's directory before it unpacks, parses the
 * description, copies the samples to a lasting folder and points the description at the copies.
 * The layer itself changes only in the last step, `LayerPair::readPair`, after every check that
 * can refuse the bundle.
 */
#include "instrument/operations/LayerBundle.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "instrument/operations/LayerPair.h"
#include "core/files/Refusal.h"

namespace LayerBundle
{
namespace
{
constexpr int deflateLevel = 6;

/** A fresh folder in the system's temporary directory, removed with its content on every path
    out of the operation. */
struct ScratchFolder
{
    // `createTempFile` only picks an unused name, so the folder has to be created in the body.
    explicit ScratchFolder (const juce::String& ending)
        : folder (juce::File::createTempFile (ending))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
};

/** Writes the layer description with the layer's samples pointing at their exported WAVs, then
    puts the samples back as they were, whatever happened. False when the description or any
    sample could not be written. */
bool writeDescription (OndavellProcessor& p, size_t n, const juce::String& name, const juce::File& samples,
                       const juce::File& target)
{
    auto& sampler = SoundEngines (p).samplerLayers[n];
    sampler.exportClearedIndices.clear();
    // The prefix counts from 1: index 0 gives "L1".
    const auto exported = sampler.exportSamplesForBundle (samples, "L" + juce::String ((int) n + 1));

    juce::XmlElement root ("OndavellLayer");
    root.setAttribute ("name", name);
    root.setAttribute ("version", 1);
    SamplerLayerXml::writeLayerXml (&root, sampler);
    // The archive carries only the description and the exported WAVs, so the description must not
    // name a SoundFont file.
    if (auto* s = const_cast<juce::XmlElement*> (XmlLecture::firstChild (root, "Sampler")))
        s->setAttribute ("sf2", juce::String());
    LayerPair::writeSynth (root, p, (int) n);
    // The empty prefix names the sampler half "volume" and so on, while the synth half keeps its
    // "moog" names; `importLayer` relies on both.
    LayerPair::writeMixer (*root.createNewChildElement ("LayerMixer"), p, (int) n, {});
    // The result is kept instead of returned at once, so that a failed write still reaches
    // `restore`.
    const bool written = root.writeTo (target);

    SampleBundleExport::restore (sampler, exported);
    // A sample that could not be written would leave the bundle without its audio.
    return written && exported.complete();
}

/** The archive's directory within the bounds, without links or names that could leave the
    unpack folder. */
bool acceptable (const juce::ZipFile& zip)
{
    const int count = zip.getNumEntries();
    if (count <= 0 || count > maxEntries)
        return false;
    juce::int64 total = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize < 0)
            return false;
        // Negative sizes are refused above and the sum is compared after each entry, so it cannot
        // shrink or run far past the bound. A total of exactly `maxUnpackedBytes` still passes.
        total += entry->uncompressedSize;
        if (total > maxUnpackedBytes)
            return false;
    }
    return true;
}

/** The folder under `Samples` that receives a bundle's samples: never "", "." or "..". */
juce::File destinationFor (const juce::File& bundle)
{
    auto name = juce::File::createLegalFileName (bundle.getFileNameWithoutExtension()).trim();
    // A bundle called "...ovak" has ".." as its name without extension, which `getChildFile` would
    // resolve to the parent of `Samples`; an empty name would give `Samples` itself.
    if (name.isEmpty() || name == "." || name == "..")
        name = "Layer";
    return Produits::sousDossier ("Samples").getChildFile (name);
}
} // namespace

juce::File targetFor (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name.endsWithIgnoreCase (".ovak") ? name : name + ".ovak");
}

bool exportLayer (OndavellProcessor& p, const juce::File& folder, const juce::String& name, int layer, juce::String* error)
{
    if (layer < 0 || layer > 3 || name.trim().isEmpty())
        return refuseWith (error, "No layer " + juce::String (layer + 1) + " or no name to save it under");
    const auto n = (size_t) layer;
    // Has to outlive the builder's write below: `addFile` only notes the path, and the files are
    // read when the archive is written.
    ScratchFolder scratch ("ondalayer_export");
    const auto samples = scratch.folder.getChildFile ("samples");
    if (! samples.createDirectory() || ! samples.isDirectory())
        return refuseWith (error, "The temporary folder " + samples.getFullPathName() + " cannot be made");
    const auto description = scratch.folder.getChildFile ("layer.xml");
    if (! writeDescription (p, n, name, samples, description))
        return refuseWith (error, "The layer's description or samples cannot be written to " + scratch.folder.getFullPathName());

    juce::ZipFile::Builder builder;
    builder.addFile (description, deflateLevel, "layer.xml");
    for (const auto& f : samples.findChildFiles (juce::File::findFiles, false, "*"))
        builder.addFile (f, deflateLevel, "samples/" + f.getFileName());

    const auto target = targetFor (folder, name);
    const auto cannotWrite = "The file " + target.getFullPathName() + " cannot be written"
                             + (folder.hasWriteAccess() ? juce::String() : juce::String (" (its folder is read-only)"));
    // Deletes its file when it goes out of scope, so the early returns below leave no partial
    // archive behind.
    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile(), 32768);
        if (! out.openedOk() || ! builder.writeToStream (out, nullptr))
            return refuseWith (error, cannotWrite);
        // Flushed before the status is read, since an error such as a full disk may show only when
        // the last buffered bytes go out.
        out.flush();
        if (out.getStatus().failed())
            return refuseWith (error, cannotWrite + ": " + out.getStatus().getErrorMessage());
    }
    return temp.overwriteTargetFileWithTemporary() || refuseWith (error, cannotWrite);
}

bool importLayer (OndavellProcessor& p, const juce::File& bundle, int layer, juce::String* error)
{
    if (layer < 0 || layer > 3)
        return refuseWith (error, "No layer " + juce::String (layer + 1));
    if (bundle.getFullPathName().isEmpty() || ! bundle.existsAsFile())
        return refuseWith (error, "The file does not exist");
    ScratchFolder scratch ("ondalayer_import");
    {
        juce::ZipFile zip (bundle);
        // Asked before `acceptable`, which also refuses an empty directory, so that a file of
        // another kind gets its own message.
        if (zip.getNumEntries() == 0)
            return refuseWith (error, "The file is not a ZIP archive or holds nothing");
        // The shift turns bytes into megabytes: 2^30 >> 20 = 1024.
        if (! acceptable (zip))
            return refuseWith (error, "The archive has more than " + juce::String (maxEntries) + " entries, a link, or more than "
                                          + juce::String (maxUnpackedBytes >> 20) + " MB unpacked");
        if (const auto r = zip.uncompressTo (scratch.folder, true); r.failed())
            return refuseWith (error, "The archive cannot be unpacked (" + r.getErrorMessage() + ")");
    }
    juce::String why;
    const auto root = XmlLecture::parseFileAs (scratch.folder.getChildFile ("layer.xml"), "OndavellLayer", "a layer description", &why);
    if (root == nullptr)
        return refuseWith (error, "Its layer.xml cannot be used: " + why);

    const auto destination = destinationFor (bundle);
    const auto samples = scratch.folder.getChildFile ("samples");
    if (auto* zones = const_cast<juce::XmlElement*> (XmlLecture::firstChild (*root, "ImportedZones")))
        for (auto* zone : zones->getChildIterator())
        {
            const auto stored = zone->getStringAttribute ("file");
            // Keeps the bare file name, whichever separator the path uses: "samples/L1_0_Kick.wav"
            // becomes "L1_0_Kick.wav". A name without a separator stays whole. The sample is then
            // looked up in the unpacked `samples` folder alone.
            const auto fileName = stored.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
            const auto source = samples.getChildFile (juce::File::createLegalFileName (fileName));
            if (fileName.isEmpty() || ! source.existsAsFile())
            {
                zone->setAttribute ("file", fileName);   // counted missing by the reader
                continue;
            }
            // Done here and not before the loop, so that a bundle without usable samples leaves no
            // empty folder; on later rounds the folder exists and the call does nothing.
            destination.createDirectory();
            // The zone must name the kept file, because the scratch copy is deleted on return.
            zone->setAttribute ("file", Produits::garderSample (source, destination).getFullPathName());
        }

    LayerPair::Parts parts;
    // Either part may be null, and `readPair` then leaves the layer's current synth or mixer
    // values alone.
    parts.synth = XmlLecture::firstChild (*root, "Moog");
    parts.mixer = XmlLecture::firstChild (*root, "LayerMixer");
    parts.synthMixerAlways = false;
    LayerPair::readPair (p, layer, *root, parts);
    return true;
}
} // namespace LayerBundle
