/*
 * Answers the scan from memory and parses a file again only when its time or size differs. Both
 * lookups work alike: they fetch or create the entry for a path, compare its stamp with the disk
 * and refill it in place. The references they return point into the maps, so a later refresh
 * changes what they show and oublier ends the life of a sidecar's entry.
 */
#include "library/SidecarCache.h"
#include "core/xml/XmlLecture.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "library/VocabulaireTags.h"
#include <sys/stat.h>

namespace
{
/** The sidecar's path of a preset path whose file name part starts at `nameStart` (the path with
    its extension, if any, replaced by ".pmeta", as PluginPresetMeta::sidecarFor makes it),
    without building Files: the scan asks it for every preset. */
juce::String sidecarPath (const juce::String& path, int nameStart)
{
    // A dot in a folder name or at the very start of the file name is not taken for an extension:
    // "/a.b/kick" gives "/a.b/kick.pmeta" and "/a/.x" gives "/a/.x.pmeta".
    const int dot = path.lastIndexOfChar ('.');
    return (dot > nameStart ? path.substring (0, dot) : path) + ".pmeta";
}
} // namespace

SidecarCache::Etat SidecarCache::fileState (const juce::String& path)
{
    struct stat st {};
    if (::stat (path.toRawUTF8(), &st) != 0 || ! S_ISREG (st.st_mode))
        return {};
    return { (juce::int64) st.st_mtim.tv_sec * 1000 + (juce::int64) st.st_mtim.tv_nsec / 1000000, (juce::int64) st.st_size };
}

juce::XmlElement SidecarCache::lireMeta (const juce::File& preset)
{
    const auto sidecar = PluginPresetMeta::sidecarFor (preset);
    if (sidecar.existsAsFile())
        if (auto xml = XmlLecture::parseFile (sidecar))
            return *xml;
    return juce::XmlElement ("PluginPresetMeta");
}

const SidecarCache::SidecarMeta& SidecarCache::meta (const juce::File& preset, const juce::String& nom)
{
    const auto& path = preset.getFullPathName();
    const auto [modifie, taille] = fileState (sidecarPath (path, path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1));
    auto& m = metaCache[path];
    // A missing sidecar has the same stamp as a fresh entry, whose search text is still empty. The
    // size test keeps that from counting as a hit, so a preset without a sidecar is filled in anew
    // on each call.
    if (m.modifie == modifie && m.taille == taille && taille >= 0)
        return m;
    const auto xml = lireMeta (preset);
    m.modifie = modifie;
    m.taille = taille;
    m.fav = xml.getStringAttribute ("fav").getIntValue() != 0;
    m.note = juce::jlimit (0, 5, xml.getStringAttribute ("stars").getIntValue());
    m.comment = xml.getStringAttribute ("comment");
    m.designer = xml.getStringAttribute ("designer");
    m.tags.clearQuick();
    m.lowerCaseTags.clearQuick();
    for (const auto& piece : juce::StringArray::fromTokens (xml.getStringAttribute ("tags"), ",", ""))
    {
        auto c = canonicalTags.find (piece);
        if (c == canonicalTags.end())
            c = canonicalTags.emplace (piece, VocabulaireTags::canonique (piece)).first;
        const auto& t = c->second;
        const auto bas = t.toLowerCase();
        // Spellings that share a canonical word are kept once, and a piece whose canonical form is
        // empty is dropped.
        if (t.isNotEmpty() && ! m.lowerCaseTags.contains (bas))
        {
            m.tags.add (t);
            m.lowerCaseTags.add (bas);
        }
    }
    m.texteRecherche = (nom + "\n" + m.tags.joinIntoString (" ") + "\n" + m.comment + "\n" + m.designer).toLowerCase();
    return m;
}

const SidecarCache::PackIndex& SidecarCache::packIndex (const juce::String& dossier, std::set<juce::String>& seen)
{
    auto& c = packCache[dossier];
    // A folder already in the set is answered without a stat, so the caller must start each scan
    // with an empty set for changes to be noticed.
    if (! seen.insert (dossier).second)
        return c.index;
    const juce::File folder (dossier);
    const auto fichier = PackStore::packsFile (folder);
    const auto [modifie, taille] = fileState (fichier);
    if (c.modifie == modifie && c.taille == taille && taille >= 0)
        return c.index;
    c.modifie = modifie;
    c.taille = taille;
    c.index.clear();
    // Preset names match their pack entries without regard to case: keys in lower case.
    const auto table = PackStore::load (folder);
    // Names that differ only in case share a key, and the later one in the table wins.
    for (int i = 0; i < table.size(); ++i)
        c.index[table.getAllKeys()[i].toLowerCase()] = table.getAllValues()[i];
    return c.index;
}
