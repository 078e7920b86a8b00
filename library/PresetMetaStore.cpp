/*
 * Turns preset metadata into XML attributes and back, one file per bank. Loading and saving both
 * ask metaFileFor for the place, which is judged anew on each call from the bank's location and
 * the folder's rights. The files are read and written under the shared bank lock, but the entries
 * map has no lock of its own, so one store must not be changed from two threads at once.
 */
#include "library/PresetMetaStore.h"
#include "library/FichiersBibliotheque.h"
#include "engines/sampler/SF2Records.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& verrou() { return FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::banque); }

bool estBanque (const juce::File& bank)
{
    return bank != juce::File() && bank.existsAsFile();
}

juce::File defaut()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Ondavell").getChildFile ("default.ondameta");
}

juce::File aCote (const juce::File& bank)
{
    return bank.getSiblingFile (bank.getFileName() + ".ondameta");
}

// FNV-1a over the path's UTF-8 bytes: stable from one run and one build to the next.
juce::String empreinte (const juce::String& path)
{
    juce::uint32 h = 2166136261u;
    for (auto* p = path.toRawUTF8(); *p != 0; ++p)
        h = (h ^ (juce::uint8) *p) * 16777619u;
    // The hash is unsigned, so widening it keeps it positive and gives at most eight digits;
    // padding fixes the length, so 0x1a2b becomes "00001a2b".
    return juce::String::toHexString ((juce::int64) h).paddedLeft ('0', 8);
}

juce::File prive (const juce::File& bank)
{
    // The hash of the full path keeps apart two banks that share a file name in different folders.
    return Produits::donnees().getChildFile ("banks")
        .getChildFile (bank.getFileName() + "." + empreinte (bank.getFullPathName()) + ".ondameta");
}

// Whether this process may create files in the folder, judged with its effective rights (a
// read-only medium, a folder of another user); access() alone would judge with the real ones.
bool peutEcrire (const juce::File& folder)
{
   #if JUCE_WINDOWS
    return folder.hasWriteAccess();
   #else
    // Creating a file in a folder takes both write and search permission, hence the two flags.
    return faccessat (AT_FDCWD, folder.getFullPathName().toRawUTF8(), W_OK | X_OK, AT_EACCESS) == 0;
   #endif
}

bool inscriptibleACote (const juce::File& bank)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return bank.isAChildOf (home) && peutEcrire (bank.getParentDirectory());
}
} // namespace

juce::String PresetMetaStore::key (const SF2Preset& preset)
{
    juce::String name;
    name.preallocateBytes (preset.name.size() * 2);
    // The cast to an unsigned byte comes first because a plain char may be negative from 0x80 up.
    // Byte 0xE9 becomes "é", which takes two bytes in UTF-8, the reason for the doubled
    // reservation above.
    for (const char c : preset.name)
        name += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);
    return name + "|" + juce::String (preset.bank) + "|" + juce::String (preset.program);
}

juce::File PresetMetaStore::metaFileFor (const juce::File& bankFile)
{
    if (! estBanque (bankFile))
        return defaut();
    return inscriptibleACote (bankFile) ? aCote (bankFile) : prive (bankFile);
}

void PresetMetaStore::load (const juce::File& bankFile)
{
    entries.clear();

    std::unique_ptr<juce::XmlElement> root;
    {
        const Verrou lock (verrou());
        const auto first = metaFileFor (bankFile);
        root = FichiersBibliotheque::lire (first);
        // The other place is tried only when the first file does not exist; one that exists but
        // gives no root leaves the map empty. For a bank in a read-only folder, the first file is
        // the private one and the fallback lies beside the bank.
        if (root == nullptr && ! first.exists() && estBanque (bankFile))
            root = FichiersBibliotheque::lire (first == aCote (bankFile) ? prive (bankFile) : aCote (bankFile));
    }
    if (root == nullptr)
        return;

    for (auto* child : root->getChildIterator())
    {
        const XmlLecture::Index a (*child);
        PresetMeta m;
        m.displayName = a.getString ("dn");
        m.soundDesigner = a.getString ("sd");
        m.description = a.getString ("ds");
        m.comment = a.getString ("cm");
        m.tags = a.getString ("tg");
        m.rating = a.getInt ("rt", 0);
        const auto* fv = a.find ("fv");
        m.favourite = fv != nullptr && XmlLecture::boolText (*fv);
        m.bank = a.getInt ("bk", -1);
        m.program = a.getInt ("pg", -1);
        entries[a.getString ("k")] = m;
    }
}

bool PresetMetaStore::save (const juce::File& bankFile) const
{
    juce::XmlElement root ("M");
    for (const auto& [k, m] : entries)
    {
        auto* e = root.createNewChildElement ("p");
        e->setAttribute ("k", k);
        e->setAttribute ("dn", m.displayName);
        e->setAttribute ("sd", m.soundDesigner);
        e->setAttribute ("ds", m.description);
        e->setAttribute ("cm", m.comment);
        e->setAttribute ("tg", m.tags);
        e->setAttribute ("rt", m.rating);
        e->setAttribute ("fv", m.favourite ? "1" : "0");
        e->setAttribute ("bk", m.bank);
        e->setAttribute ("pg", m.program);
    }
    // The tree is complete by now, so the lock is held only while the place is chosen and the file
    // written.
    const Verrou lock (verrou());
    return FichiersBibliotheque::ecrire (root, metaFileFor (bankFile));
}

const PresetMeta* PresetMetaStore::find (const SF2Preset& preset) const
{
    const auto it = entries.find (key (preset));
    return it != entries.end() ? &it->second : nullptr;
}
