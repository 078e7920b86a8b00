#include "online/Illustration.h"
#include "core/files/CheckedCopy.h"
#include "library/FichiersBibliotheque.h"
#include "library/FichiersIllustration.h"
#include "core/settings/Produits.h"
#include <cmath>
#include <cstring>
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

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

// True when the header's size is one the decoder is allowed to decode.
bool tailleDecodable (juce::Point<int> annonce)
{
    return annonce.x > 0 && annonce.y > 0 && annonce.x <= Illustration::coteDecodable && annonce.y <= Illustration::coteDecodable
        && (juce::int64) annonce.x * annonce.y <= Illustration::pixelsDecodables;
}

// Why the source cannot be opened as a file to read (a folder, a named pipe, a device...), or
// empty when it is a regular file (a link to one included). Nothing is opened: a pipe with no
// writer would keep the open waiting.
juce::String pasUnFichier (const juce::File& source)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat st {};
    if (stat (source.getFullPathName().toRawUTF8(), &st) != 0)
        return "the file does not exist";
    if (S_ISDIR (st.st_mode))
        return "it is a folder, not a picture file";
    if (! S_ISREG (st.st_mode))
        return "it is not a regular file (a named pipe, a socket or a device)";
    return {};
#else
    if (source.isDirectory())
        return "it is a folder, not a picture file";
    return source.existsAsFile() ? juce::String() : juce::String ("the file does not exist");
#endif
}

// A JPEG whose entropy-coded data runs to the end of the file without the end marker was cut:
// the decoder would fill the missing rows with grey and call it a picture. The marker is looked
// for after the start of scan (an embedded thumbnail has one of its own earlier on).
bool jpegCoupe (const juce::File& source)
{
    juce::MemoryBlock bytes;
    if (! source.loadFileAsData (bytes) || bytes.getSize() < 4)
        return true;
    const auto* d = static_cast<const juce::uint8*> (bytes.getData());
    const size_t n = bytes.getSize();
    size_t pos = 2;
    while (pos + 4 <= n)
    {
        if (d[pos] != 0xff)
            return true;
        const int marker = d[pos + 1];
        if (marker == 0xff) { pos += 1; continue; }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { pos += 2; continue; }
        const size_t length = ((size_t) d[pos + 2] << 8) | d[pos + 3];
        if (length < 2)
            return true;
        if (marker == 0xda)
        {
            for (size_t i = pos + 2 + length; i + 1 < n; ++i)
                if (d[i] == 0xff && d[i + 1] == 0xd9)
                    return false;
            return true;
        }
        pos += 2 + length;
    }
    return true;
}

// The CRC-32 of PNG chunks (the polynomial 0xedb88320, bit by bit: chunks are read once).
juce::uint32 crc32Png (const juce::uint8* p, size_t n) noexcept
{
    juce::uint32 c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// A PNG is whole when its chunks lie inside the file with their checksums right, from IHDR to
// IEND with image data between. The framework's PNG decoder does not survive the system
// library's errors (a checksum error or data cut short ends the program), so a picture is
// decoded only once this holds.
bool pngEntier (const juce::File& source)
{
    juce::MemoryBlock bytes;
    if (! source.loadFileAsData (bytes) || bytes.getSize() < 8 + 12)
        return false;
    const auto* d = static_cast<const juce::uint8*> (bytes.getData());
    const size_t n = bytes.getSize();
    size_t pos = 8;
    bool header = false, data = false;
    while (pos + 12 <= n)
    {
        const size_t length = juce::ByteOrder::bigEndianInt (d + pos);
        if (length > n - pos - 12)
            return false;
        const auto* type = d + pos + 4;
        if (crc32Png (type, 4 + length) != juce::ByteOrder::bigEndianInt (type + 4 + length))
            return false;
        if (! header && std::memcmp (type, "IHDR", 4) != 0)
            return false;
        header = true;
        data = data || std::memcmp (type, "IDAT", 4) == 0;
        if (std::memcmp (type, "IEND", 4) == 0)
            return data;
        pos += 12 + length;
    }
    return false;
}

// Why the source is not a picture that can replace a cover, or empty when it is one: a regular
// file of 1 byte to tailleSource bytes whose header is a PNG or JPEG one of a decodable size,
// that is whole and decodes (into `image`).
juce::String pasUneImage (const juce::File& source, juce::Image& image)
{
    if (const auto why = pasUnFichier (source); why.isNotEmpty())
        return why;
    const auto size = source.getSize();
    if (size <= 0)
        return "the file is empty";
    if (size > Illustration::tailleSource)
        return "the file is larger than " + juce::String (Illustration::tailleSource / (1024 * 1024)) + " MB";
    const auto annonce = tailleEnTete (source);
    if (annonce == juce::Point<int>())
        return "it is not a PNG or JPEG picture (no picture header found)";
    // A header that claims more pixels than any picture worth keeping would make the decoder ask
    // for gigabytes: such a file is refused before anything is decoded.
    if (! tailleDecodable (annonce))
        return "its header announces " + juce::String (annonce.x) + " x " + juce::String (annonce.y)
             + " pixels, more than a picture is decoded at";
    juce::uint8 magic[2] {};
    if (juce::FileInputStream in (source); ! in.openedOk() || in.read (magic, 2) != 2)
        return "the file cannot be read";
    if (magic[0] == 0xff && magic[1] == 0xd8)
    {
        if (jpegCoupe (source))
            return "the JPEG picture is cut (its end marker is missing)";
    }
    else if (! pngEntier (source))
        return "the PNG picture is damaged or cut (a chunk runs past the end or fails its checksum)";
    image = juce::ImageFileFormat::loadFrom (source);
    if (! image.isValid())
        return "the picture does not decode (damaged or cut)";
    return {};
}

// Scales the decoded picture and encodes it into temp; false when any step fails.
bool reencoder (juce::Image image, const juce::File& temp)
{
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

bool Illustration::poser (const juce::File& presetsFolder, const juce::String& presetName, const juce::File& source,
                          juce::String* why)
{
    auto refuse = [why] (const juce::String& reason)
    {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    if (! FichiersBibliotheque::estNomSimple (presetName))
        return refuse ("\"" + presetName + "\" is not a plain preset name");
    if (! extensionAcceptee (source))
        return refuse ("only .jpg, .jpeg and .png pictures are taken");
    // Checked before anything is replaced: the old cover stays unless the new one is a picture.
    juce::Image image;
    if (const auto reason = pasUneImage (source, image); reason.isNotEmpty())
        return refuse (reason);

    const auto dossier = FichiersIllustration::dossier (presetsFolder);
    if (! dossier.createDirectory())
        return refuse ("the folder " + dossier.getFullPathName() + " cannot be created");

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
    // The new picture replaces the old one in one move; until then the old one stays.
    juce::String copyError;
    if (! reencode && ! CheckedCopy::copyFile (source, target, &copyError))
        return refuse ("the picture could not be copied into " + dossier.getFullPathName() + ": " + copyError);
    if (reencode && (! reencoder (image, temp) || ! temp.moveFileTo (target)))
    {
        temp.deleteFile();
        return refuse (target.getFullPathName() + " could not be written");
    }

    for (const auto* autre : FichiersIllustration::extensions)
        if (juce::String (autre) != ext)
            FichiersIllustration::fichier (presetsFolder, presetName, autre).deleteFile();
    return true;
}

juce::Image Illustration::lire (const juce::File& picture, juce::String* why)
{
    juce::Image image;
    if (const auto reason = pasUneImage (picture, image); reason.isNotEmpty())
    {
        if (why != nullptr)
            *why = reason;
        return {};
    }
    return image;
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
