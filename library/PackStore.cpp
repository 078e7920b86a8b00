/*
 * Turns one folder's pack file into an assignment table, a list of declared packs and a display
 * flag, and writes all three back. Getters parse the file afresh through lire, while setPack and
 * addPack read it, change one part and hand everything to write, which rebuilds the document from
 * nothing. The lock is recursive because those two hold it while lire and write take it again.
 */
#include "library/PackStore.h"
#include "library/FichiersBibliotheque.h"
#include <algorithm>

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& verrou() { return FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::packs); }

juce::StringPairArray tableDe (const juce::XmlElement* root)
{
    juce::StringPairArray table (true);
    if (root == nullptr)
        return table;
    // Children are not filtered by tag, so a declared pack also enters the table, under its own
    // name with an empty value. completer and write skip empty values, which keeps these entries
    // out of the assignments.
    for (auto* child : root->getChildIterator())
        table.set (child->getStringAttribute ("name"), child->getStringAttribute ("pack"));
    return table;
}

juce::StringArray declaresDe (const juce::XmlElement* root)
{
    juce::StringArray packs;
    if (root == nullptr)
        return packs;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Pack"))
            packs.addIfNotAlreadyThere (child->getStringAttribute ("name"));
    return packs;
}

bool masquerDe (const juce::XmlElement* root)
{
    return root != nullptr && root->getBoolAttribute ("hideUnpacked", false);
}

// Appends every non-empty value of the table that the list does not hold (exact text).
void completer (juce::StringArray& packs, const juce::StringPairArray& table)
{
    for (const auto& v : table.getAllValues())
        if (v.isNotEmpty())
            packs.addIfNotAlreadyThere (v);
}
} // namespace

juce::File PackStore::packsFile (const juce::File& folder)
{
    return folder.getChildFile ("Packs.xml");
}

std::unique_ptr<juce::XmlElement> PackStore::lire (const juce::File& folder)
{
    const Verrou lock (verrou());
    return FichiersBibliotheque::lire (packsFile (folder));
}

juce::StringPairArray PackStore::load (const juce::File& folder)
{
    return tableDe (lire (folder).get());
}

juce::StringArray PackStore::declaredPacks (const juce::File& folder)
{
    return declaresDe (lire (folder).get());
}

bool PackStore::getHideUnpacked (const juce::File& folder)
{
    return masquerDe (lire (folder).get());
}

juce::StringArray PackStore::allPacks (const juce::File& folder)
{
    // One parse serves both the declared packs and the table, so the two come from the same state
    // of the file.
    const auto root = lire (folder);
    auto packs = declaresDe (root.get());
    completer (packs, tableDe (root.get()));
    packs.sortNatural();
    return packs;
}

juce::String PackStore::packOf (const juce::File& folder, const juce::String& presetName)
{
    // An unassigned preset gives an empty string, since the table returns that for a key it lacks.
    return load (folder)[presetName];
}

bool PackStore::setPack (const juce::File& folder, const juce::String& presetName, const juce::String& pack)
{
    // Held from the read to the write. Otherwise two calls could start from the same table and the
    // later write would drop the earlier change.
    const Verrou lock (verrou());
    const auto root = lire (folder);
    auto table = tableDe (root.get());
    if (pack.isNotEmpty())
        table.set (presetName, pack);
    else
        table.remove (juce::StringRef (presetName));
    // The declared packs and the flag must be passed along, because write keeps nothing from the
    // old file.
    return write (folder, table, declaresDe (root.get()), masquerDe (root.get()));
}

bool PackStore::addPack (const juce::File& folder, const juce::String& pack)
{
    const Verrou lock (verrou());
    const auto root = lire (folder);
    auto declared = declaresDe (root.get());
    declared.addIfNotAlreadyThere (pack);
    return write (folder, tableDe (root.get()), declared, masquerDe (root.get()));
}

bool PackStore::write (const juce::File& folder, const juce::StringPairArray& table,
                       juce::StringArray declared, bool hideUnpacked)
{
    const Verrou lock (verrou());
    juce::XmlElement root ("Packs");
    root.setAttribute ("hideUnpacked", hideUnpacked ? "1" : "0");

    // Every pack in use becomes declared here, so it outlives its last preset: assign A to "Keys",
    // then clear A, and "Keys" remains as a declared pack without assignments.
    completer (declared, table);
    declared.sortNatural();
    for (const auto& p : declared)
        root.createNewChildElement ("Pack")->setAttribute ("name", p);

    const auto& keys = table.getAllKeys();
    const auto& values = table.getAllValues();
    for (int i = 0; i < keys.size(); ++i)
        if (values[i].isNotEmpty())
        {
            auto* e = root.createNewChildElement ("P");
            e->setAttribute ("name", keys[i]);
            e->setAttribute ("pack", values[i]);
        }

    return FichiersBibliotheque::ecrire (root, packsFile (folder));
}
