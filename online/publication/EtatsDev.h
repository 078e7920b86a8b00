#pragma once
#include <juce_graphics/juce_graphics.h>

/** What the program knows of the developer's own publications: the log publications-dev.xml,
    the fingerprint of a sound's files, the recording of a publication, the colours that mark
    publication states and the striped badge of a sound in progress. Functions and constants
    only; the one state is the fingerprint cache of `empreinte`. */
namespace EtatsDev
{
/** Publication state colours (opaque ARGB). */
namespace Couleur
{
inline const juce::Colour online { 0xFF3CCF7A };   ///< online (green)
inline const juce::Colour bundled { 0xFFA27DFF };  ///< delivered with the application (violet)
inline const juce::Colour changed { 0xFFFF7A1A };  ///< changed here since its publication (orange)
inline const juce::Colour jaune { 0xFFF5C400 };    ///< stripes of the in-progress badge
inline const juce::Colour noir { 0xFF111111 };     ///< ground of the in-progress badge
} // namespace Couleur

/** The log: publications-dev.xml in the application's data folder (not created). Thread: any. */
juce::File carnet();

/** The files that make a sound's fingerprint, in order: the preset file, its sidecar (.pmeta),
    then the first of Images/<name>.jpg, .jpeg, .png beside the preset that is a file. The first
    two are listed whether they exist or not. Thread: any. */
juce::Array<juce::File> fichiersDe (const juce::File& preset);

/** MD5 (32 lower-case hex digits) of the bytes of those files that exist, in order. A signature
    of names, sizes and modification times keeps the digest in a process-wide cache, so an
    unchanged sound is not read again. Thread: any (the cache is locked only to look up and store). */
juce::String empreinte (const juce::File& preset);

/** MD5 of a block as 32 lower-case hex digits. Thread: any. */
juce::String md5Hex (const void* data, size_t size);

/** Records a publication of the sound in the log: its entry (attribute `nom`) is replaced by a new
    last child `Son` with `nom`, `empreinte` and `le` (local ISO 8601 time). A log that does not
    parse is kept aside (DamagedFiles) and started over. Written through a temporary file moved
    into place; returns whether it was written. Thread: message. */
bool noterPublication (const juce::File& preset);

/** The same with another log file (tests, tools). */
bool noterPublication (const juce::File& preset, const juce::File& log);

/** The in-progress badge: `zone` filled with `noir`, then yellow stripes `largeur` wide rising to
    the right at 45 degrees, gaps as wide, clipped to the zone. Thread: message. */
void zebre (juce::Graphics& g, juce::Rectangle<float> zone, float largeur);
} // namespace EtatsDev
