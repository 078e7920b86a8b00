/*
 * Looks a file's picture up in JUCE's shared image cache under a key made from its path, time and
 * size, and decodes the file only on a miss.
 */
#include "ui/library/ProductImages.h"
#include "online/Illustration.h"

juce::int64 ProductImages::cle (const juce::File& file)
{
    const auto path = file.getFullPathName().hashCode64();
    // Multiplied as unsigned, so an overflow wraps around instead of being undefined.
    const auto time = (juce::int64) ((juce::uint64) file.getLastModificationTime().toMilliseconds() * 31u);
    const auto size = (juce::int64) ((juce::uint64) file.getSize() * 1000003u);
    return path ^ time ^ size;
}

juce::Image ProductImages::image (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return {};

    const auto key = cle (file);
    auto cached = juce::ImageCache::getFromHashCode (key);
    if (cached.isValid())
        return cached;

    auto decoded = Illustration::lire (file);
    if (decoded.isValid())
        juce::ImageCache::addImageToCache (decoded, key);
    return decoded;
}
