/*
 * Reads and writes library files whole, hands out the lock for each kind of file and checks names.
 * Neither lire nor ecrire takes a lock itself, so a caller that reads, changes and writes back
 * must hold verrou around the whole cycle.
 */
#include "library/FichiersBibliotheque.h"
#include "core/xml/XmlLecture.h"

namespace FichiersBibliotheque
{
std::recursive_mutex& verrou (Sorte sorte)
{
    // Indexed by the enum's value, so a sixth Sorte needs a larger array.
    static std::recursive_mutex verrous[5];
    return verrous[(int) sorte];
}

std::unique_ptr<juce::XmlElement> lire (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;
    return XmlLecture::parseFile (file);
}

bool ecrire (const juce::XmlElement& root, const juce::File& file)
{
    if (file == juce::File() || file.isDirectory())
        return false;
    if (! file.getParentDirectory().createDirectory())
        return false;
    // The framework writes a temporary file beside the target and moves it into place.
    return root.writeTo (file, juce::XmlElement::TextFormat());
}

bool estNomSimple (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".."
        && ! name.containsChar ('/') && ! name.containsChar ('\\') && ! name.containsChar (0);
}
} // namespace FichiersBibliotheque
