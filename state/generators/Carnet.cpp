/*
 * Turns a model number into a notebook file, and the notebook's Markdown text into rules a
 * generator can draw from. Carnet hands its reading and writing to PlimTrap::FichierDeRegles,
 * while the text functions after it work on text already read. profils gives the recipe names,
 * sonsAimes picks the liked sounds of one of them, and regles widens that recipe's rules with
 * these sounds. Callers must pass the same recipe name to sonsAimes and regles, since regles uses
 * the sounds it is handed without checking their recipe.
 */
#include "state/generators/Carnet.h"
#include "state/generators/Regles.h"
#include "engines/physical/PhysiqueParams.h"
#include <cmath>

namespace PlimPhysique
{
namespace
{
juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

const char* const ids[] = { "objects", "epiano", "sax", "piano", "flute", "brass", "guitar" };
const char* const titles[] = { "OBJECTS", "E.PIANO", "SAX", "PIANO", "FLUTE", "BRASS", "GUITAR" };
// Both tables above are read through this, so a number such as 7 or -1 falls back to entry 0
// instead of reading past their ends.
int known (int modele) { return modele >= 0 && modele <= 6 ? modele : 0; }

} // namespace

juce::File dossier()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Ondavell").getChildFile ("PlimPhysique");
}

bool cleDeGenerateur (const juce::String& key)
{
    static const juce::StringArray fixed { "variations", "exploration", "sons aimes", "quand", "idee" };
    return fixed.contains (key);
}

juce::String idModele (int modele) { return ids[known (modele)]; }
juce::String titreModele (int modele) { return titles[known (modele)]; }

juce::String modeleCarnet (int modele)
{
    juce::String t;
    // A literal is cut after an accented letter when a hexadecimal digit follows, since the escape
    // would otherwise take in the "c" of "crit". The rules heading carries no name and no blank
    // after it, so profils finds no recipe in a fresh notebook.
    t << u8 ("# Plim \xe2\x80\x94 ") << titreModele (modele) << u8 (" : ses r\xc3\xa8gles\n\n")
      << u8 ("> Ce fichier est partag\xc3\xa9 entre le d\xc3\xa9 de l'onglet PHYSICAL et Plim (Claude Code).\n")
      << u8 ("> Plim n'a pas encore \xc3\xa9" "crit les r\xc3\xa8gles de ce mod\xc3\xa8le : le d\xc3\xa9 ne change donc rien.\n\n")
      << u8 ("## R\xc3\xa8gles\n\n- variations : 10\n- exploration : 0.5\n- sons aimes : 0.4\n\n")
      << "## Consignes de Ulvan\n\n## Consignes apprises\n\n" << u8 ("## Sons aim\xc3\xa9s\n\n") << "## Journal\n";
    return t;
}

Carnet Carnet::pour (int modele)
{
    return { dossier().getChildFile ("plim-" + idModele (modele) + "-regles.md"), modele };
}

juce::String Carnet::lire() const { return kind().lire(); }

bool Carnet::ajouter (const juce::String& name, const juce::String& line, juce::String* error) const
{
    return kind().ajouter (name, line, error);
}

bool Carnet::ecrire (const juce::String& text, juce::String* error) const
{
    return kind().ecrire (text, error);
}

juce::StringArray profils (const juce::String& text)
{
    const auto prefix = u8 ("## R\xc3\xa8gles ");
    juce::StringArray out;
    juce::StringArray lines;
    lines.addLines (text);
    for (const auto& line : lines)
        if (line.startsWith (prefix))
            if (const auto name = line.substring (prefix.length()).trim(); name.isNotEmpty())
                out.addIfNotAlreadyThere (name);
    return out;
}

int reglage (const juce::String& key)
{
    const auto k = key.trim().toLowerCase();
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        if (juce::String (PhysiqueParams::desc (i).id).toLowerCase() == k)
            return i;
    return -1;
}

juce::Array<PlimTrap::SonAime> sonsAimes (const juce::String& text, const juce::String& profil)
{
    auto out = PlimTrap::tousLesSonsAimes (text);
    out.removeIf ([&] (const PlimTrap::SonAime& s) { return s.profil != profil; });
    return out;
}

PlimTrap::Regles regles (const juce::String& text, const juce::String& profil, const juce::Array<PlimTrap::SonAime>& aimes,
                         juce::StringArray* rapport)
{
    auto out = PlimTrap::Regles::depuis (text, profil);
    // A copy of the keys, so that rewriting a value inside the loop does not disturb the walk.
    const auto keys = out.toutes().getAllKeys();
    for (const auto& key : keys)
    {
        if (cleDeGenerateur (key) || reglage (key) < 0)
            continue;
        const auto value = out.valeur (key);
        juce::StringArray names;
        auto note = [&] (const PlimTrap::SonAime& s) { names.addIfNotAlreadyThere (s.nom); };
        // The comma is tested first, so a value holding both a comma and ".." is treated as a
        // list.
        if (value.containsChar (','))
        {
            auto list = out.liste (key);
            juce::StringArray added;
            for (const auto& s : aimes)
                for (int i = 0; i < s.valeurs.size(); ++i)
                    if (s.valeurs.getAllKeys()[i].equalsIgnoreCase (key))
                    {
                        // For a rule "0, 2", a liked 2.6 becomes "3" and the rule "0, 2, 3"; a
                        // liked 2.1 becomes "2", which is already there, and adds nothing.
                        const auto item = juce::String ((juce::int64) std::nearbyint (PlimTrap::nombreEnTete (s.valeurs.getAllValues()[i])));
                        if (! list.contains (item))
                        {
                            list.add (item);
                            added.add (item);
                            note (s);
                        }
                    }
            if (! added.isEmpty())
            {
                // Written back only when something was added, so an untouched list keeps its own
                // spelling and gets no report line.
                out.regler (key, list.joinIntoString (", "));
                if (rapport != nullptr)
                    rapport->add (key + " : + " + added.joinIntoString (", ") + " (" + names.joinIntoString (", ") + ")");
            }
        }
        else if (value.contains (".."))
            PlimTrap::elargirPlage (out, key, aimes, rapport);
    }
    return out;
}
} // namespace PlimPhysique
