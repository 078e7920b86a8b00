#pragma once
#include <juce_graphics/juce_graphics.h>

/** The embedded editor typefaces (DejaVu Sans and DejaVu Sans Mono, book and bold), so pictures
    match on every machine. Thread: message. */
class EmbeddedFonts
{
public:
    EmbeddedFonts() = delete;

    /** The embedded typeface for a font of the default sans-serif or monospaced name (bold or
        book after the font's style); null for any other typeface name. */
    static juce::Typeface::Ptr typefaceFor (const juce::Font& font);
};
