#include "ui/library/Illustration.h"
#include "library/FichiersBibliotheque.h"
#include "library/FichiersIllustration.h"
#include "app/core/Produits.h"
#include <cmath>

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& verrou() { return FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::images); }

bool extensionAcceptee (const juce::File& f)
{
    return juce::StringArray { ".jpg", ".jpeg", ".png" }.contains (f.getFileExtension(), true);
}

// Decodes, scales and encodes the source into temp; false when any step fails.
bool reencoder (const juce::File& source, const juce::File& temp)
{
    auto image = juce::ImageFileFormat::loadFrom (source);
    if (! image.isValid())
        return false;

    const auto taille = Illustration::tailleReduite (image.getWidth(), image.getHeight());
    if (taille.x != image.getWidth() || taille.y != image.getHeight())
        image = image.rescaled (taille.x, taille.y, juce::Graphics::highResamplingQuality);

    const auto jpeg = Illustration::encoder (image);
    return jpeg.getSize() > 0 && temp.replaceWithData (jpeg.getData(), jpeg.getSize());
}
} // namespace

juce::Point<int> Illustration::tailleReduite (int w, int h)
{
    const int cote = juce::jmax (w, h);
    if (cote <= coteMaximal)
        return { w, h };
    const double f = (double) coteMaximal / (double) cote;
    return { juce::jmax (1, (int) std::lround (w * f)), juce::jmax (1, (int) std::lround (h * f)) };
}

juce::MemoryBlock Illustration::encoder (const juce::Image& image)
{
    juce::MemoryBlock out;
    for (const float q : qualites)
    {
        juce::JPEGImageFormat format;
        format.setQuality (q);
        out.reset();
        juce::MemoryOutputStream stream (out, false);
        if (! format.writeImageToStream (image, stream))
            return {};
        stream.flush();
        if ((juce::int64) out.getSize() <= tailleMaximale)
            break;
    }
    return out;
}

juce::File Illustration::trouver (const juce::File& presetsFolder, const juce::String& presetName)
{
    for (const auto* ext : FichiersIllustration::extensions)
    {
        const auto f = FichiersIllustration::fichier (presetsFolder, presetName, ext);
        if (f.existsAsFile())
            return f;
    }
    return {};
}

bool Illustration::poser (const juce::File& presetsFolder, const juce::String& presetName, const juce::File& source)
{
    if (! FichiersBibliotheque::estNomSimple (presetName) || ! extensionAcceptee (source) || ! source.existsAsFile())
        return false;

    const auto dossier = FichiersIllustration::dossier (presetsFolder);
    if (! dossier.createDirectory())
        return false;

    const bool reencode = source.getSize() > tailleMaximale;
    auto ext = reencode ? juce::String (".jpg") : source.getFileExtension().toLowerCase();
    if (ext == ".jpeg")
        ext = ".jpg";
    const auto target = dossier.getChildFile (presetName + ext);

    const Verrou lock (verrou());
    // Already the preset's artwork under its final name: nothing to do.
    if (! reencode && Produits::memeChemin (source, target))
        return true;

    const auto temp = dossier.getChildFile ("." + presetName + ".tmp" + ext);
    const bool pret = reencode ? reencoder (source, temp) : source.copyFileTo (temp);
    // The new picture replaces the old one in one move; until then the old one stays.
    if (! pret || ! temp.moveFileTo (target))
    {
        temp.deleteFile();
        return false;
    }

    for (const auto* autre : FichiersIllustration::extensions)
        if (juce::String (autre) != ext)
            FichiersIllustration::fichier (presetsFolder, presetName, autre).deleteFile();
    return true;
}

bool Illustration::retirer (const juce::File& presetsFolder, const juce::String& presetName)
{
    const Verrou lock (verrou());
    bool ok = true;
    for (const auto* ext : FichiersIllustration::extensions)
    {
        const auto f = FichiersIllustration::fichier (presetsFolder, presetName, ext);
        if (f.existsAsFile())
            ok = f.deleteFile() && ok;
    }
    return ok;
}
