/*
 * Lists wavetable files, fingerprints the folder tree that holds them and steps an index round the
 * list. The functions share no state; a caller can keep a scan result and compare signatures to
 * learn whether it is out of date.
 */
#include "engines/synth/TableCatalogue.h"
#include <algorithm>
#include <filesystem>

namespace TableCatalogue
{
juce::Array<juce::File> scan (const juce::File& root)
{
    juce::Array<juce::File> files;
    if (! root.isDirectory())
        return files;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*.wav", juce::File::findFiles))
        files.add (entry.getFile());
    // The directory walk promises no order, so sorting keeps an index on the same file while the
    // tree is unchanged.
    std::sort (files.begin(), files.end(), [&root] (const juce::File& a, const juce::File& b)
    {
        return a.getRelativePathFrom (root).compareNatural (b.getRelativePathFrom (root), false) < 0;
    });
    return files;
}

juce::int64 signature (const juce::File& root)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path top (root.getFullPathName().toStdString());
    if (root.getFullPathName().isEmpty() || ! fs::is_directory (top, ec))
        return 0;
    // Folder times to the nanosecond: a file added within the same second still shows.
    // Unsigned, so the product wraps as the hash wants instead of overflowing.
    auto mix = [] (juce::int64 h, juce::int64 v) { return (juce::int64) (((juce::uint64) h ^ (juce::uint64) v) * 1099511628211ULL); };
    // On failure the error-code overload yields a fixed minimum time instead of throwing.
    auto stamp = [] (const fs::path& p)
    {
        std::error_code failed;
        return (juce::int64) fs::last_write_time (p, failed).time_since_epoch().count();
    };
    juce::int64 h = mix ((juce::int64) 1469598103934665603LL, stamp (top));
    for (fs::recursive_directory_iterator it (top, fs::directory_options::skip_permission_denied, ec), end; ! ec && it != end;
         it.increment (ec))
        if (std::error_code failed; it->is_directory (failed))
        {
            h = mix (h, (juce::int64) std::hash<std::string>() (it->path().string()));
            h = mix (h, stamp (it->path()));
        }
    // 0 is reserved for a missing root, so a hash that happens to be 0 becomes 1.
    return h == 0 ? 1 : h;
}

int step (int index, int count, bool forward) noexcept
{
    if (count <= 0)
        return -1;
    int next;
    if (forward)
        next = index < 0 ? 0 : index + 1;
    else
        next = index == 0 ? count - 1 : (index < 0 ? 0 : index - 1);
    // With 5 entries, forward from 4 gives 5 and wraps to 0.
    return next >= count ? 0 : next;
}
} // namespace TableCatalogue
