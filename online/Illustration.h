#pragma once
#include <juce_graphics/juce_graphics.h>

/** A preset's cover picture: N.jpg, N.jpeg or N.png in the folder `Images` of the presets folder
    (FichiersIllustration holds the naming rule). Static operations, never instantiated. It
    decodes and encodes pictures with the graphics module, which the sound side does not link, so
    it lives on the lowest floor of the application side that installs artwork: the catalogue's
    installer uses it, and so do the editor and the tools.

    Installing copies a picture of at most `tailleMaximale` bytes unchanged; a larger one is
    decoded, scaled so that its larger side is at most `coteMaximal` pixels and encoded as JPEG at
    the first quality of the ladder whose result fits in `tailleMaximale` bytes (the last quality
    whatever the size). The new file is completed under a hidden temporary name and moved over the
    target; only once that move has succeeded are the preset's other pictures removed, so a
    failure never leaves the preset without its old picture.
    Thread: message or worker (file I/O and image codecs; no shared state). */
class Illustration
{
public:
    Illustration() = delete;

    /** Largest picture copied as it is, bytes. */
    static constexpr juce::int64 tailleMaximale = 3584000;
    /** Largest side of a re-encoded picture, pixels. */
    static constexpr int coteMaximal = 2560;
    /** Largest side and pixel count of a picture that is decoded for re-encoding (about 800 MB
        decoded); a header announcing more is refused before anything is decoded. */
    static constexpr int coteDecodable = 20000;
    static constexpr juce::int64 pixelsDecodables = 200000000;
    /** JPEG qualities tried in turn. */
    static constexpr float qualites[] = { 0.92f, 0.85f, 0.78f, 0.71f, 0.64f, 0.57f };

    /** The artwork of the preset (.jpg, then .jpeg, then .png); an empty File when none. */
    static juce::File trouver (const juce::File& presetsFolder, const juce::String& presetName);

    /** Largest source picture taken at all, bytes. */
    static constexpr juce::int64 tailleSource = 64 * 1024 * 1024;

    /** Installs the source picture (.jpg, .jpeg or .png in any case) as the preset's artwork.
        The source is checked first: a regular file (anything else is refused without being
        opened), 1 byte to tailleSource bytes, a PNG or JPEG header of a decodable size, whole,
        and it decodes. Returns whether the picture was installed (also when the source is
        already the preset's artwork under its final name); false changes nothing and sets `why`
        (when not null) to the reason. */
    static bool poser (const juce::File& presetsFolder, const juce::String& presetName, const juce::File& source,
                       juce::String* why = nullptr);

    /** The picture decoded after the checks poser makes (regular file, size, header, whole), or
        an invalid Image (with `why` set when not null): the framework's decoder would end the
        program on a damaged PNG. Every cover shown is read through here. */
    static juce::Image lire (const juce::File& picture, juce::String* why = nullptr);

    /** Deletes the preset's pictures of every extension; returns whether none is left. */
    static bool retirer (const juce::File& presetsFolder, const juce::String& presetName);

    /** The size a picture of w x h pixels is scaled to before re-encoding. Thread: any. */
    static juce::Point<int> tailleReduite (int w, int h);

    /** The picture encoded as JPEG down the quality ladder (see above). Thread: any. */
    static juce::MemoryBlock encoder (const juce::Image& image);
};
