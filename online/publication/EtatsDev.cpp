/*
 * Fingerprints a preset together with its sidecar and cover, records publications in an XML log
 * and paints the striped badge. The digest covers the files' bytes and is computed again only when
 * a name, size or modification time among them changes. Recording reads the whole log, swaps the
 * sound's entry for one holding the fingerprint of that moment, and writes the whole document
 * back. That cycle takes no lock, so recordings must not overlap; the mutex guards the fingerprint
 * cache alone.
 */
#include "online/publication/EtatsDev.h"
#include "core/files/DamagedFiles.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "online/publication/PublishChecks.h"
#include "library/PluginPresetMeta.h"
#include <juce_cryptography/juce_cryptography.h>
#include <map>
#include <mutex>

namespace EtatsDev
{
namespace
{
// The digest holds only while the signature computed from the files now equals the stored one.
struct CacheEntry
{
    juce::String signature, empreinte;
};
} // namespace

juce::File carnet()
{
    return Produits::donnees().getChildFile ("publications-dev.xml");
}

juce::Array<juce::File> fichiersDe (const juce::File& preset)
{
    juce::Array<juce::File> files { preset, PluginPresetMeta::sidecarFor (preset) };
    const auto cover = PublishChecks::coverOf (preset);
    if (cover != juce::File())
        files.add (cover);
    return files;
}

juce::String md5Hex (const void* data, size_t size)
{
    return juce::MD5 (data, size).toHexString().toLowerCase();
}

juce::String empreinte (const juce::File& preset)
{
    static std::mutex verrou;
    static std::map<juce::String, CacheEntry> cache;

    juce::Array<juce::File> kept;
    juce::String signature;
    for (const auto& f : fichiersDe (preset))
        if (f.existsAsFile())
        {
            kept.add (f);
            // A 2048-byte Pad.png modified at 5000 ms adds "Pad.png:2048:5000;". A missing file
            // adds nothing, so creating or deleting a sidecar or cover changes the signature too.
            signature << f.getFileName() << ":" << juce::String (f.getSize()) << ":"
                      << juce::String (f.getLastModificationTime().toMilliseconds()) << ";";
        }

    const auto key = preset.getFullPathName();
    {
        // The lock ends with this block, so files are read without holding it. Two threads that
        // both miss each compute the digest, and the later store replaces the earlier.
        std::lock_guard<std::mutex> lock (verrou);
        const auto found = cache.find (key);
        if (found != cache.end() && found->second.signature == signature)
            return found->second.empreinte;
    }

    juce::MemoryBlock block;
    for (const auto& f : kept)
    {
        juce::MemoryBlock bytes;
        if (f.loadFileAsData (bytes))
            block.append (bytes.getData(), bytes.getSize());
    }
    const auto digest = md5Hex (block.getData(), block.getSize());

    std::lock_guard<std::mutex> lock (verrou);
    cache[key] = { signature, digest };
    return digest;
}

bool noterPublication (const juce::File& preset)
{
    return noterPublication (preset, carnet());
}

bool noterPublication (const juce::File& preset, const juce::File& log)
{
    std::unique_ptr<juce::XmlElement> root;
    // A missing log is not damage: root stays null and a new one is made below.
    if (log.existsAsFile())
    {
        juce::String error;
        root = XmlLecture::parseFile (log, &error);
        if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("Publications"))
        {
            // Starting over drops what the file held: a copy is kept beside it first.
            const auto reason = root == nullptr ? "it is not readable XML (" + error + ")"
                                                : "its root element is <" + root->getTagName() + ">, not <Publications>";
            // The reason is built first because it reads the root's tag; the null root then leads
            // to a fresh log below.
            root.reset();
            if (DamagedFiles::keepAside (log, "The publication log " + log.getFullPathName() + " was started over: " + reason)
                    == juce::File())
                return false;
        }
    }
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> ("Publications");

    const auto name = preset.getFileNameWithoutExtension();
    for (auto* child : root->getChildIterator())
        if (child->getStringAttribute ("nom") == name)
        {
            // The loop must stop here: the deleted child is the one the iterator stands on.
            root->removeChildElement (child, true);
            break;
        }

    auto* son = root->createNewChildElement ("Son");
    son->setAttribute ("nom", name);
    // Taken from the files as they stand at this call, so record before the sound is edited again.
    son->setAttribute ("empreinte", empreinte (preset));
    son->setAttribute ("le", juce::Time::getCurrentTime().toISO8601 (true));

    if (! log.getParentDirectory().createDirectory())
        return false;
    return XmlLecture::writeFile (*root, log);
}

void zebre (juce::Graphics& g, juce::Rectangle<float> zone, float largeur)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (zone.toNearestInt());
    g.setColour (Couleur::noir);
    g.fillRect (zone);
    g.setColour (Couleur::jaune);
    // With a width of zero x would never advance and the loop below would not end. The ground is
    // already painted by then.
    if (largeur <= 0.0f)
        return;
    const float t = zone.getY(), h = zone.getHeight(), b = t + h, r = zone.getRight();
    // Each stripe's top lies h to the right of its foot, so the first starts h left of the zone to
    // cover the top left corner. For a zone from 0 to 100, h 20 and width 10, x runs -20, 0, 20 up
    // to 80.
    for (float x = zone.getX() - h; x < r; x += 2.0f * largeur)
    {
        juce::Path stripe;
        stripe.startNewSubPath (x, b);
        stripe.lineTo (x + largeur, b);
        stripe.lineTo (x + largeur + h, t);
        stripe.lineTo (x + h, t);
        stripe.closeSubPath();
        g.fillPath (stripe);
    }
}
} // namespace EtatsDev
