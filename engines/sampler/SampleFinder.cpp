/*
 * Resolves sample paths whose files may have moved: the path as given is tried first, and only if
 * it names no regular file is its bare name looked up below the root. The name index is created by
 * the first look-up that needs it and kept for the finder's life.
 */
#include "engines/sampler/SampleFinder.h"
#include "core/settings/Produits.h"
#include <sys/stat.h>

namespace SamplerLayerXml
{
namespace
{
juce::String lastComponent (const juce::String& path)
{
    // Cuts at both separators, so a path stored with backslashes works too: "C:\Kits\Kick.wav"
    // gives "Kick.wav".
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}
} // namespace

/** A stored path as a file, only when it is absolute and names a regular file. */
bool SampleFinder::isRegularFile (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;
    struct stat st {};
    return ::stat (path.toRawUTF8(), &st) == 0 && S_ISREG (st.st_mode);
}

SampleFinder::SampleFinder() : SampleFinder (Produits::sousDossier ("Samples")) {}
SampleFinder::SampleFinder (const juce::File& r) : root (r) {}
SampleFinder::~SampleFinder() = default;

juce::File SampleFinder::locateName (const juce::String& name)
{
    // Returning before the index is created lets a later call still build it once the root exists.
    if (name.isEmpty() || ! root.isDirectory())
        return {};
    if (index == nullptr)
        index = std::make_unique<SfzImporter::NameIndex> (root, false);
    const auto found = index->find (name);
    return isRegularFile (found.getFullPathName()) ? found : juce::File();
}

juce::File SampleFinder::locate (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (isRegularFile (path))
        return file;
    const auto found = locateName (file.getFileName());
    return found != juce::File() ? found : file;
}

juce::File SampleFinder::locateStored (const juce::String& stored)
{
    return isRegularFile (stored) ? juce::File (stored) : locateName (lastComponent (stored));
}
} // namespace SamplerLayerXml
