/*
 * Serves the framework's default sans-serif and monospaced font names from typefaces built out of
 * resource data in the binary. All four are built on the first call and kept in function statics,
 * so later calls only compare names and pick by weight.
 */
#include "ui/style/EmbeddedFonts.h"
#include "OndavellResources.h"

namespace
{
juce::Typeface::Ptr charger (const char* fileName)
{
    // The two resource tables run in parallel: the index that matches the file name also gives the
    // resource name getNamedResource needs.
    for (int i = 0; i < OndavellResources::namedResourceListSize; ++i)
        if (juce::String (OndavellResources::originalFilenames[i]) == fileName)
        {
            int size = 0;
            if (const char* data = OndavellResources::getNamedResource (OndavellResources::namedResourceList[i], size))
                return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        }
    jassertfalse;
    return nullptr;
}
} // namespace

juce::Typeface::Ptr EmbeddedFonts::typefaceFor (const juce::Font& font)
{
    static const juce::Typeface::Ptr sans = charger ("DejaVuSans.ttf");
    static const juce::Typeface::Ptr sansBold = charger ("DejaVuSans-Bold.ttf");
    static const juce::Typeface::Ptr mono = charger ("DejaVuSansMono.ttf");
    static const juce::Typeface::Ptr monoBold = charger ("DejaVuSansMono-Bold.ttf");

    const auto& name = font.getTypefaceName();
    if (name == juce::Font::getDefaultSansSerifFontName())
        return font.isBold() ? sansBold : sans;
    if (name == juce::Font::getDefaultMonospacedFontName())
        return font.isBold() ? monoBold : mono;
    // Null lets the caller fall back, as OndavellLookAndFeel::getTypefaceForFont does.
    return nullptr;
}
