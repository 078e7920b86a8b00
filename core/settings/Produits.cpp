#include "core/settings/Produits.h"
#include "core/files/CheckedCopy.h"

juce::File Produits::documents()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tactivane");
}

juce::File Produits::sousDossier (const juce::String& name)
{
    return documents().getChildFile (name);
}

juce::File Produits::donnees()
{
    // On macOS this is the user's Library folder, on Linux ~/.config.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tactivane");
}

juce::File Produits::dossierSamplesDuPaquet (const juce::File& pack, const juce::File& root)
{
    // Control characters are no part of a folder name.
    const auto original = pack.getFileNameWithoutExtension();
    juce::String name;
    for (auto p = original.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7f)
            name << juce::String::charToString (*p);

    // A leading dot would hide the folder, and a name of dots alone names no folder of its own.
    name = juce::File::createLegalFileName (name).trim().trimCharactersAtStart (". ");
    if (name.isEmpty())
        name = "Paquet";
    return root.getChildFile (name);
}

juce::File Produits::fichierLibre (const juce::File& target)
{
    if (! target.exists())
        return target;
    const auto folder = target.getParentDirectory();
    const auto stem = target.getFileNameWithoutExtension();
    const auto ext = target.getFileExtension();
    for (int n = 2; n < 100000; ++n)
    {
        const auto f = folder.getChildFile (stem + " (" + juce::String (n) + ")" + ext);
        if (! f.exists())
            return f;
    }
    return {};
}

bool Produits::memeChemin (const juce::File& a, const juce::File& b)
{
    // juce::File compares full paths the way the platform's file system does.
    return a == b;
}

bool Produits::memeContenu (const juce::File& a, const juce::File& b)
{
    juce::FileInputStream ia (a), ib (b);
    if (! ia.openedOk() || ! ib.openedOk())
        return false;

    char ba[4096], bb[4096];
    for (;;)
    {
        const int na = ia.read (ba, (int) sizeof (ba));
        const int nb = ib.read (bb, (int) sizeof (bb));
        if (na != nb)
            return false;
        if (na <= 0)
            return true;
        if (std::memcmp (ba, bb, (size_t) na) != 0)
            return false;
    }
}

juce::File Produits::garderSample (const juce::File& source, const juce::File& folder, juce::String* reason)
{
    if (! source.existsAsFile())
        return source;
    if (! folder.createDirectory())
        return source;

    auto target = folder.getChildFile (source.getFileName());
    if (target.exists())
    {
        // The file itself or one of the numbered copies an earlier keep made may already hold
        // these bytes; the numbered copies end at the first free number.
        const auto stem = target.getFileNameWithoutExtension();
        const auto ext = target.getFileExtension();
        for (int n = 1; n < 100000; ++n)
        {
            const auto kept = n == 1 ? target : folder.getChildFile (stem + " (" + juce::String (n) + ")" + ext);
            if (! kept.exists())
                break;
            if (! kept.existsAsFile())
                continue;
            if (memeChemin (kept, source))
                return kept;
            if (kept.getSize() == source.getSize() && memeContenu (kept, source))
                return kept;
        }
        target = fichierLibre (target);
        if (target == juce::File())
            return source;
    }

    return CheckedCopy::copyFile (source, target, reason) ? target : source;
}
