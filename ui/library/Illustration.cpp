#include "ui/library/Illustration.h"
#include "library/FichiersBibliotheque.h"
#include "library/FichiersIllustration.h"
#include "core/settings/Produits.h"
#include <cmath>
#include <cstring>

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& verrou() { return FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::images); }

bool extensionAcceptee (const juce::File& f)
{
    return juce::StringArray { ".jpg", ".jpeg", ".png" }.contains (f.getFileExtension(), true);
}

// The picture's size as its PNG or JPEG header gives it, read before anything is decoded; (0, 0)
// when the header is not found in the bytes present.
juce::Point<int> tailleEnTete (const juce::File& source)
{
    juce::FileInputStream in (source);
    if (! in.openedOk())
        return {};
    juce::uint8 head[24] {};
    if (in.read (head, 24) != 24)
        return {};

    const juce::uint8 png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (std::memcmp (head, png, 8) == 0 && std::memcmp (head + 12, "IHDR", 4) == 0)
        return { (int) juce::jmin<juce::uint32> (juce::ByteOrder::bigEndianInt (head + 16), 0x7fffffff),
                 (int) juce::jmin<juce::uint32> (juce::ByteOrder::bigEndianInt (head + 20), 0x7fffffff) };

    if (head[0] != 0xff || head[1] != 0xd8)
        return {};
    // Walk the JPEG segments up to the frame header (SOF0 to SOF15 but DHT, JPG and DAC).
    juce::int64 pos = 2;
    const auto size = source.getSize();
    while (pos + 4 <= size)
    {
        juce::uint8 m[9] {};
        if (! in.setPosition (pos) || in.read (m, 4) != 4 || m[0] != 0xff)
            return {};
        const int marker = m[1];
        if (marker == 0xff) { pos += 1; continue; }   // fill byte
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { pos += 2; continue; }
        const int length = (m[2] << 8) | m[3];
        if (length < 2)
            return {};
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        {
            if (in.read (m + 4, 5) != 5)
                return {};
            return { (m[7] << 8) | m[8], (m[5] << 8) | m[6] };
        }
        pos += 2 + length;   // always advances
    }
    return {};
}

// Decodes, scales and encodes the source into temp; false when any step fails.
bool reencoder (const juce::File& source, const juce::File& temp)
{
    // A header that claims more pixels than any picture worth keeping would make the decoder ask
    // for gigabytes: such a file is refused like one that does not decode.
    const auto annonce = tailleEnTete (source);
    if (annonce.x <= 0 || annonce.y <= 0 || annonce.x > Illustration::coteDecodable || annonce.y > Illustration::coteDecodable
        || (juce::int64) annonce.x * annonce.y > Illustration::pixelsDecodables)
        return false;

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
    return FichiersIllustration::trouver (presetsFolder, presetName);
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
