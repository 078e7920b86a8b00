#include "library/FichiersBibliotheque.h"
#include "core/xml/XmlLecture.h"
#include "core/files/DamagedFiles.h"

namespace FichiersBibliotheque
{
std::recursive_mutex& verrou (Sorte sorte)
{
    static std::recursive_mutex verrous[5];
    return verrous[(int) sorte];
}

std::unique_ptr<juce::XmlElement> lire (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;
    juce::String error;
    auto root = XmlLecture::parseFile (file, &error);
    // A damaged file is kept aside before the next write of its store replaces it.
    if (root == nullptr)
        DamagedFiles::keepAside (file, error);
    return root;
}

bool ecrire (const juce::XmlElement& root, const juce::File& file)
{
    if (file == juce::File() || file.isDirectory())
        return false;
    const bool written = file.getParentDirectory().createDirectory()
                   // The framework writes a temporary file beside the target and moves it into place.
                   && root.writeTo (file, juce::XmlElement::TextFormat());
    if (! written)
        DamagedFiles::report ("The file " + file.getFullPathName() + " could not be written"
                              + (file.getParentDirectory().hasWriteAccess() ? juce::String()
                                                                             : juce::String (" (its folder is read-only)")));
    return written;
}

bool estNomSimple (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".."
        && ! name.containsChar ('/') && ! name.containsChar ('\\') && ! name.containsChar (0);
}
} // namespace FichiersBibliotheque
