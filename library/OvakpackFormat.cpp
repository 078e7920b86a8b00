#include "library/OvakpackFormat.h"
#include "core/files/CheckedCopy.h"
#include "library/DemoTakes.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/synth/NoiseLibrary.h"
#include <juce_cryptography/juce_cryptography.h>
#include <cstring>
#include <map>
#include <vector>

namespace
{
constexpr int deflated = 6, stored = 0;
constexpr double exportRate = 44100.0;   // the rate the layer reader reads a packed layer at

juce::String takeAttribute (int slot) { return "demoMidiPath" + juce::String (slot + 1); }
juce::String takeEntry (int slot) { return "takes/take" + juce::String (slot + 1) + ".mid"; }

bool isFile (const juce::File& f) { return f != juce::File() && f.existsAsFile(); }

// The last component of a path as written in a document, whichever separator it uses.
juce::String lastComponent (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}

// A name that may become a file directly inside a folder of ours.
bool plainName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\:"))
        return false;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return false;
    return true;
}

juce::int64 folderBytes (const juce::File& folder)
{
    juce::int64 total = 0;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        total += f.getSize();
    return total;
}

juce::XmlElement* childNamed (juce::XmlElement& parent, const char* name)
{
    return const_cast<juce::XmlElement*> (XmlLecture::firstChild (parent, name));
}

/** A fresh folder in the system's temporary directory whose name ends with `ending`, deleted
    with its content when this goes out of scope unless released. */
struct DossierTemporaire
{
    explicit DossierTemporaire (const juce::String& ending) : folder (juce::File::createTempFile (ending))
    {
        folder.createDirectory();
    }
    ~DossierTemporaire() { folder.deleteRecursively(); }
    DossierTemporaire (const DossierTemporaire&) = delete;
    DossierTemporaire& operator= (const DossierTemporaire&) = delete;
    juce::File folder;
};

// ---------------------------------------------------------------------------------------------
// Export

struct Paquetage
{
    juce::File samples;
    bool incomplete = false;
    juce::int64 bytes = 0;            // what the entries hold unpacked
    juce::ZipFile::Builder zip;
    int entries = 0;

    bool add (const juce::File& file, int level, const juce::String& entry)
    {
        bytes += file.getSize();
        if (++entries > OvakpackFormat::entreesMaximales || bytes > OvakpackFormat::tailleDeplieeMaximale)
            return false;
        zip.addFile (file, level, entry);
        return true;
    }
};

// Each sampler layer goes through the layer reader into a layer of its own (its SoundFont and
// imported zones loaded as a live load would), every sample it plays is written as a WAV file
// into "samples" as "L<i>_<j>_<name>.wav", and the layer is written again pointing at those
// files, without its SoundFont: the pack plays without the bank. A SoundFont or zone sample that
// cannot be found, or a sample that cannot be written, marks the pack incomplete. False when the
// samples pass the unpacked limit.
bool packLayers (juce::XmlElement& root, Paquetage& p)
{
    auto* layers = childNamed (root, "Layers");
    if (layers == nullptr)
        return true;
    SamplerLayerXml::SampleFinder finder;
    for (auto* layer : layers->getChildWithTagNameIterator ("Layer"))
    {
        const int i = layer->getIntAttribute ("i");
        auto engine = std::make_unique<SamplerEngine>();
        juce::String missingBank;
        int missingSamples = 0;
        SamplerLayerXml::readLayerXml (layer, *engine, &missingBank, &missingSamples, exportRate, 0, nullptr, &finder);
        if (missingBank.isNotEmpty() || missingSamples > 0)
            p.incomplete = true;
        if (! engine->exportSamplesForBundle (p.samples, "L" + juce::String (i)).complete())
            p.incomplete = true;
        if (folderBytes (p.samples) > OvakpackFormat::tailleDeplieeMaximale)
            return false;

        layer->deleteAllChildElements();
        SamplerLayerXml::writeLayerXml (layer, *engine);
        if (auto* sampler = childNamed (*layer, "Sampler"))
            sampler->setAttribute ("sf2", juce::String());
        if (auto* zones = childNamed (*layer, "ImportedZones"))
            for (auto* zone : zones->getChildWithTagNameIterator ("Zone"))
                zone->setAttribute ("file", "samples/" + lastComponent (zone->getStringAttribute ("file")));
    }
    return true;
}

// The noise names of the active synth layers that lie plainly inside "Noises"; others mark the
// pack incomplete and are never read.
juce::StringArray packNoises (juce::XmlElement& root, bool& incomplete)
{
    juce::StringArray names;
    const auto* mixer = childNamed (root, "Mixer");
    const auto* moog = childNamed (root, "MoogLayers");
    if (moog == nullptr)
        return names;
    const auto folder = NoiseLibrary::folder();
    for (auto* layer : moog->getChildIterator())
    {
        const int i = layer->getIntAttribute ("i", -1);
        if (layer->hasAttribute ("i") && mixer != nullptr && i >= 0
            && ! mixer->getBoolAttribute ("moogActive" + juce::String (i), true))
        {
            if (layer->hasAttribute ("noiseFile"))
                layer->setAttribute ("noiseFile", juce::String());
            continue;
        }
        const auto name = layer->getStringAttribute ("noiseFile");
        if (name.isEmpty() || names.contains (name))
            continue;
        if (NoiseLibrary::isPlainNameInside (name, folder) && folder.getChildFile (name).existsAsFile())
            names.add (name);
        else
            incomplete = true;
    }
    return names;
}

juce::File artworkOf (const juce::File& presetFile, juce::String& entry)
{
    const auto images = presetFile.getSiblingFile ("Images");
    const auto stem = presetFile.getFileNameWithoutExtension();
    for (const char* ext : { ".jpg", ".jpeg", ".png" })
    {
        const auto f = images.getChildFile (stem + ext);
        if (isFile (f))
        {
            entry = juce::String ("artwork") + (juce::String (ext) == ".png" ? ".png" : ".jpg");
            return f;
        }
    }
    return {};
}

bool writeAtomically (const juce::File& target, const juce::MemoryBlock& block)
{
    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.write (block.getData(), block.getSize()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

// ---------------------------------------------------------------------------------------------
// Import

// An entry name that stays inside the folder it is unpacked into.
bool safeEntryName (const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar ('/') || name.containsChar ('\\') || name.containsChar (':'))
        return false;
    for (const auto& part : juce::StringArray::fromTokens (name, "/", {}))
        if (part == ".." || part == ".")
            return false;
    return true;
}

// Unpacks every entry, checking names and sizes from the directory first and then the bytes as
// they come, so a directory that lies about its sizes cannot fill the disk. The entries together
// may hold at most OvakpackFormat::tailleDepliee (packBytes) unpacked: a small pack that unfolds
// into a huge file is refused before a byte is written. `reason` names the entry and the rule.
bool unpack (juce::ZipFile& zip, const juce::File& folder, juce::int64 packBytes, juce::String& reason)
{
    const int count = zip.getNumEntries();
    if (count <= 0)
        return reason = "the pack holds no entry (it is damaged or no pack)", false;
    if (count > OvakpackFormat::entreesMaximales)
        return reason = "the pack holds " + juce::String (count) + " entries (at most "
                        + juce::String (OvakpackFormat::entreesMaximales) + ")", false;
    const auto cap = OvakpackFormat::tailleDepliee (packBytes);
    const auto mib = [] (juce::int64 b) { return juce::String ((double) b / (1024.0 * 1024.0), 1) + " MiB"; };
    juce::int64 declared = 0;
    for (int e = 0; e < count; ++e)
    {
        const auto* entry = zip.getEntry (e);
        declared += juce::jmax ((juce::int64) 0, entry->uncompressedSize);
        if (! safeEntryName (entry->filename) || ! folder.getChildFile (entry->filename).isAChildOf (folder))
            return reason = "the entry \"" + entry->filename + "\" leaves the pack's folder", false;
        if (declared > cap)
            return reason = "the entry \"" + entry->filename + "\" takes the unpacked size past " + mib (cap)
                            + " (the most a pack of " + mib (packBytes) + " may hold)", false;
    }

    juce::int64 written = 0;
    juce::HeapBlock<char> buffer (65536);
    for (int e = 0; e < count; ++e)
    {
        const auto* entry = zip.getEntry (e);
        const auto target = folder.getChildFile (entry->filename);
        if (entry->filename.endsWithChar ('/'))
        {
            if (! target.createDirectory())
                return reason = "the entry \"" + entry->filename + "\" could not be unpacked", false;
            continue;
        }
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (e));
        if (in == nullptr || ! target.getParentDirectory().createDirectory())
            return reason = "the entry \"" + entry->filename + "\" could not be unpacked", false;
        juce::FileOutputStream out (target);
        if (! out.openedOk())
            return reason = "the entry \"" + entry->filename + "\" could not be unpacked", false;
        out.setPosition (0);
        out.truncate();
        juce::int64 thisEntry = 0;
        for (;;)
        {
            // Never more than the entry said it holds: the read is cut at its declared size plus
            // one byte, which is enough to tell that it lied.
            const auto room = juce::jmax ((juce::int64) 0, entry->uncompressedSize - thisEntry) + 1;
            const int n = in->read (buffer.get(), (int) juce::jmin ((juce::int64) 65536, room));
            if (n <= 0)
                break;
            thisEntry += n;
            written += n;
            if (thisEntry > entry->uncompressedSize || written > declared)
                return reason = "the entry \"" + entry->filename + "\" holds more bytes than it declares", false;
            if (! out.write (buffer.get(), (size_t) n))
                return reason = "the entry \"" + entry->filename + "\" could not be written (" + out.getStatus().getErrorMessage() + ")", false;
        }
        // The stream keeps the last bytes until it is flushed: a full disk may answer only then.
        out.flush();
        if (out.getStatus().failed())
            return reason = "the entry \"" + entry->filename + "\" could not be written (" + out.getStatus().getErrorMessage() + ")", false;
        if (thisEntry != entry->uncompressedSize)
            return reason = "the entry \"" + entry->filename + "\" holds fewer bytes than it declares", false;
    }
    return true;
}

// The unpacked file a document path names: only its last component, inside `folder`.
juce::File unpacked (const juce::File& folder, const juce::String& path)
{
    const auto name = lastComponent (path);
    if (! plainName (name))
        return {};
    const auto f = folder.getChildFile (name);
    return f.isAChildOf (folder) && f.existsAsFile() ? f : juce::File();
}
} // namespace

namespace OvakpackFormat
{
bool exportPresetFile (const juce::File& presetFile, const juce::File& outFile)
{
    if (! isFile (presetFile) || outFile == juce::File() || outFile.isDirectory())
        return false;
    auto root = XmlLecture::parseFile (presetFile);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("OndavellPreset"))
        return false;

    DossierTemporaire temp ("ovakpack_export");
    Paquetage p;
    p.samples = temp.folder.getChildFile ("samples");
    if (! p.samples.createDirectory())
        return false;

    if (! packLayers (*root, p))
        return false;
    const auto noises = packNoises (*root, p.incomplete);

    std::vector<std::pair<juce::File, juce::String>> takes;
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto attribute = takeAttribute (slot);
        const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (presetFile, slot, root.get());
        if (midi != juce::File())
        {
            takes.emplace_back (midi, takeEntry (slot));
            root->setAttribute (attribute, takeEntry (slot));
        }
        else if (root->getStringAttribute (attribute).isNotEmpty())
        {
            p.incomplete = true;   // the take it names is gone
            root->removeAttribute (attribute);
        }
    }
    if (root->hasAttribute ("demoMidiPath"))
    {
        const auto older = root->getStringAttribute ("demoMidiPath");
        if (! juce::File::isAbsolutePath (older) || ! juce::File (older).existsAsFile())
            root->removeAttribute ("demoMidiPath");
    }

    root->setAttribute ("ovakpackVersion", 1);
    root->setAttribute ("ovakpackIncomplete", p.incomplete ? 1 : 0);
    const auto presetXml = temp.folder.getChildFile ("preset.xml");
    if (! root->writeTo (presetXml) || ! p.add (presetXml, deflated, "preset.xml"))
        return false;

    juce::String artworkEntry;
    const auto artwork = artworkOf (presetFile, artworkEntry);
    if (artwork != juce::File() && ! p.add (artwork, stored, artworkEntry))
        return false;

    if (auto sidecar = XmlLecture::parseFile (presetFile.withFileExtension ("pmeta")))
    {
        sidecar->removeAttribute ("fav");
        sidecar->removeAttribute ("stars");
        const auto fiche = temp.folder.getChildFile ("fiche.pmeta");
        if (sidecar->writeTo (fiche) && ! p.add (fiche, deflated, "fiche.pmeta"))
            return false;
    }

    for (const auto& f : p.samples.findChildFiles (juce::File::findFiles, false))
        if (! p.add (f, deflated, "samples/" + f.getFileName()))
            return false;
    for (const auto& name : noises)
        if (! p.add (NoiseLibrary::folder().getChildFile (name), deflated, "noises/" + name))
            return false;
    for (const auto& [file, entry] : takes)
        if (! p.add (file, deflated, entry))
            return false;

    juce::MemoryOutputStream archive;
    if (! p.zip.writeToStream (archive, nullptr))
        return false;
    juce::MemoryBlock block (archive.getData(), archive.getDataSize());
    if ((juce::int64) block.getSize() + 8 > tailleMaximalePaquet)
        return false;
    detail::encryptInPlace (block);
    return writeAtomically (outFile, block);
}

juce::int64 tailleDepliee (juce::int64 packBytes)
{
    const auto parRapport = juce::jmax ((juce::int64) 0, packBytes) * rapportDepliageMaximal;
    return juce::jmin (tailleDeplieeMaximale, juce::jmax (tailleDeplieePlancher, parRapport));
}

std::unique_ptr<juce::XmlElement> importPresetFile (const juce::File& packFile, juce::File& unpackFolder, juce::String* reason)
{
    juce::String why;
    const auto refuse = [&] (const juce::String& text) -> std::unique_ptr<juce::XmlElement>
    {
        if (reason != nullptr)
            *reason = text;
        return nullptr;
    };
    if (! isFile (packFile))
        return refuse ("the pack file is missing");
    if (packFile.getSize() > tailleMaximalePaquet)
        return refuse ("the pack is larger than " + juce::String (tailleMaximalePaquet / (1024 * 1024)) + " MiB");
    juce::MemoryBlock block;
    if (! packFile.loadFileAsData (block))
        return refuse ("the pack file could not be read");
    if (! detail::decryptInPlace (block))
        return refuse ("the pack is damaged or was made with another key");

    DossierTemporaire temp ("ovakpack_import");
    if (! temp.folder.isDirectory())
        return refuse ("no temporary folder could be made");
    {
        juce::MemoryInputStream bytes (block, false);
        juce::ZipFile zip (bytes);
        if (! unpack (zip, temp.folder, packFile.getSize(), why))
            return refuse (why);
    }

    auto root = XmlLecture::parseFile (temp.folder.getChildFile ("preset.xml"));
    if (root == nullptr)
        return refuse (temp.folder.getChildFile ("preset.xml").existsAsFile() ? "its \"preset.xml\" is not readable XML"
                                                                              : "it has no \"preset.xml\"");
    if (! root->getTagName().equalsIgnoreCase ("OndavellPreset"))
        return refuse ("its \"preset.xml\" is no OndavellPreset document");

    const auto dest = Produits::dossierSamplesDuPaquet (packFile, Produits::donnees().getChildFile ("Paquets"));
    if (! dest.createDirectory())
        return refuse ("the pack's folder could not be made");
    bool incomplete = root->getIntAttribute ("ovakpackIncomplete") != 0;

    // Zones: only the last component of the path counts, looked for in the unpacked "samples".
    // Each sample is stored once, however many zones name it.
    std::map<juce::String, juce::File> keptSamples;
    if (const auto* layers = childNamed (*root, "Layers"))
        for (auto* layer : layers->getChildIterator())
            if (auto* zones = childNamed (*layer, "ImportedZones"))
                for (auto* zone : zones->getChildWithTagNameIterator ("Zone"))
                {
                    const auto name = lastComponent (zone->getStringAttribute ("file"));
                    const auto f = unpacked (temp.folder.getChildFile ("samples"), name);
                    if (f == juce::File())
                    {
                        incomplete = true;
                        zone->setAttribute ("file", plainName (name) ? name : juce::String());
                        continue;
                    }
                    juce::String why;
                    auto& kept = keptSamples[f.getFullPathName()];
                    if (kept == juce::File())
                        kept = Produits::garderSample (f, dest, &why);
                    if (! kept.isAChildOf (dest))
                        return refuse ("a sample could not be stored (" + why + ")");   // the unpack folder is about to go
                    zone->setAttribute ("file", kept.getFullPathName());
                }

    // Takes: a take of the pack is stored with its samples; any other path is dropped, so a later
    // take recording can never overwrite a file the pack named.
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto attribute = takeAttribute (slot);
        const auto value = root->getStringAttribute (attribute);
        if (value.isEmpty())
            continue;
        const auto f = value.startsWith ("takes/") ? unpacked (temp.folder.getChildFile ("takes"), value) : juce::File();
        if (f == juce::File())
        {
            incomplete = incomplete || value.startsWith ("takes/");
            root->removeAttribute (attribute);
            continue;
        }
        juce::String why;
        const auto kept = Produits::garderSample (f, dest.getChildFile ("takes"), &why);
        if (! kept.isAChildOf (dest))
            return refuse ("a take could not be stored (" + why + ")");
        root->setAttribute (attribute, kept.getFullPathName());
    }
    root->removeAttribute ("demoMidiPath");

    // Noise recordings: an identical file already in "Noises" is used as it is; a different one of
    // the same name stays, and the pack's recording goes beside it under a free name.
    const auto noises = temp.folder.getChildFile ("noises");
    if (noises.isDirectory())
    {
        const auto folder = NoiseLibrary::folder();
        auto* moog = childNamed (*root, "MoogLayers");
        for (const auto& f : noises.findChildFiles (juce::File::findFiles, false))
        {
            if (! plainName (f.getFileName()))
                continue;
            juce::String why;
            const auto kept = Produits::garderSample (f, folder, &why);
            if (! kept.isAChildOf (folder))
                return refuse ("a noise recording could not be stored (" + why + ")");
            if (moog != nullptr && kept.getFileName() != f.getFileName())
                for (auto* layer : moog->getChildIterator())
                    if (layer->getStringAttribute ("noiseFile") == f.getFileName())
                        layer->setAttribute ("noiseFile", kept.getFileName());
        }
    }

    root->setAttribute ("ovakpackIncomplete", incomplete ? 1 : 0);

    // The pack's own files stay with its samples; the unpack folder goes.
    for (const char* name : { "preset.xml", "artwork.jpg", "artwork.png", "fiche.pmeta" })
    {
        const auto f = temp.folder.getChildFile (name);
        if (! f.existsAsFile())
            continue;
        juce::String why;
        if (! CheckedCopy::copyFile (f, dest.getChildFile (name), &why))
            return refuse ("the pack's files could not be kept (" + why + ")");
    }
    unpackFolder = dest;
    return root;
}

namespace detail
{
namespace
{
template <bool encipher>
void cipherBlocks (juce::MemoryBlock& block, const juce::MemoryBlock& key)
{
    const juce::BlowFish fish (key.getData(), (int) key.getSize());
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    for (size_t at = 0; at + 8 <= block.getSize(); at += 8)
    {
        auto left = juce::ByteOrder::littleEndianInt (bytes + at);
        auto right = juce::ByteOrder::littleEndianInt (bytes + at + 4);
        if constexpr (encipher)
            fish.encrypt (left, right);
        else
            fish.decrypt (left, right);
        for (int b = 0; b < 4; ++b)
        {
            bytes[at + (size_t) b] = (juce::uint8) (left >> (8 * b));
            bytes[at + 4 + (size_t) b] = (juce::uint8) (right >> (8 * b));
        }
    }
}
} // namespace

void encryptInPlace (juce::MemoryBlock& block)
{
    encryptInPlace (block, cipherKey());
}

void encryptInPlace (juce::MemoryBlock& block, const juce::MemoryBlock& key)
{
    const size_t length = block.getSize();
    const size_t n = 8 - length % 8;
    block.setSize (length + n);
    std::memset (static_cast<char*> (block.getData()) + length, (int) n, n);
    cipherBlocks<true> (block, key);
}

bool decryptInPlace (juce::MemoryBlock& block)
{
    const size_t length = block.getSize();
    if (length == 0 || length % 8 != 0)
        return false;
    cipherBlocks<false> (block, cipherKey());
    const auto n = (size_t) static_cast<const juce::uint8*> (block.getData())[length - 1];
    if (n >= 1 && n <= 8)
        block.setSize (length - n);
    return true;
}
}
}
