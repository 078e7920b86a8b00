#pragma once
#include <juce_graphics/juce_graphics.h>

/** Cover images of presets and packs, decoded once and kept in the framework's image cache.

    The cache key joins the file's path, modification time and size, so a picture that is
    rewritten is decoded again on the next call. Lives on the editor side because it needs the
    graphics module; the folder helpers are in Produits. */
class ProductImages
{
public:
    ProductImages() = delete;

    /** The decoded image of the file, from the cache when there; a null image for an empty path,
        a missing file, a folder or a file that does not decode (failures are not cached).
        Thread: message or worker (the cache holds its own lock). */
    static juce::Image image (const juce::File& file);

    /** The cache key of a file: hash64(path) ^ (mtime ms * 31) ^ (size * 1000003). Thread: any. */
    static juce::int64 cle (const juce::File& file);
};
