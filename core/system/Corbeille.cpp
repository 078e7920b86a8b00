/*
 * Moves an item into the Trash as a pair: a text record in `info` and the item itself in `files`,
 * both under one name. The first number free in both folders is chosen, the record is created to
 * claim it, and only then is the item renamed. If the write or the rename fails, the record is
 * deleted again. Failures all leave through one helper that fills in the message.
 */
#include "core/system/SystemeFichiers.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace SystemeFichiers
{
namespace
{
juce::File dossierCorbeille()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // An unset variable reads as an empty text, which is no absolute path, so unset and relative
    // values both fall back to the home folder.
    const auto base = juce::File::isAbsolutePath (xdg) ? juce::File (xdg)
                                                       : juce::File ("~").getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

/** The path as the record stores it: every byte outside the unreserved set and '/' escaped. */
juce::String cheminEncode (const juce::String& path)
{
    juce::String out;
    const auto utf8 = path.toStdString();
    // The bytes are taken unsigned, so "é" gives %C3%A9; a line break gives %0A and cannot split
    // the record's Path line.
    for (const unsigned char c : utf8)
    {
        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out << (char) c;
        else
            out << "%" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }
    return out;
}

bool refuser (juce::String* erreur, const juce::String& texte)
{
    if (erreur != nullptr)
        *erreur = texte;
    return false;
}
} // namespace

bool corbeille (const juce::File& item, juce::String* erreur, juce::File* ou)
{
    if (! item.exists())
        return refuser (erreur, "\"" + item.getFullPathName() + "\" does not exist.");
    const auto trash = dossierCorbeille();
    const auto files = trash.getChildFile ("files"), info = trash.getChildFile ("info");
    for (const auto& d : { trash, files, info })
        if (! d.isDirectory() && ! d.createDirectory())
            return refuser (erreur, "The Trash folder \"" + d.getFullPathName() + "\" could not be made.");

    const auto nom = item.getFileName();
    for (int n = 1; n < 10000; ++n)
    {
        // The number goes after the extension: "a.wav", then "a.wav.2", "a.wav.3".
        const auto essai = n == 1 ? nom : nom + "." + juce::String (n);
        const auto cible = files.getChildFile (essai);
        const auto fiche = info.getChildFile (essai + ".trashinfo");
        if (cible.exists() || fiche.exists())
            continue;
        // The record is made exclusively first: it reserves the name against other programs.
        const int fd = ::open (fiche.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
        {
            // Another program made this record after the check above; the next number is tried.
            if (errno == EEXIST)
                continue;
            return refuser (erreur, "The Trash record \"" + fiche.getFullPathName() + "\" could not be written.");
        }
        const auto texte = ("[Trash Info]\nPath=" + cheminEncode (item.getFullPathName()) + "\nDeletionDate="
                            + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n").toStdString();
        // A short write counts as a failure.
        const bool ecrit = ::write (fd, texte.data(), texte.size()) == (ssize_t) texte.size();
        ::close (fd);
        // rename() cannot cross file systems, so an item on another disk stays where it is.
        if (ecrit && std::rename (item.getFullPathName().toRawUTF8(), cible.getFullPathName().toRawUTF8()) == 0)
        {
            if (ou != nullptr)
                *ou = cible;
            return true;
        }
        // The reason is taken before deleteFile(), which may change errno.
        const auto raison = juce::String (ecrit ? std::strerror (errno) : "the record could not be written");
        fiche.deleteFile();
        return refuser (erreur, "\"" + item.getFullPathName() + "\" could not be moved to the Trash: " + raison + ".");
    }
    return refuser (erreur, "The Trash has no free name for \"" + nom + "\".");
}
} // namespace SystemeFichiers
