/*
 * Each try is a fresh copy of the reference's XML, sometimes overlaid with a liked sound, in which
 * every usable rule then draws its parameter anew. All checks on the preset, its model and the
 * rules run before the folder is created or a file written. One random source serves the whole
 * batch, so the order and number of draws decide the result: an added or moved draw changes what a
 * given seed produces.
 */
#include "state/generators/VariationPhysique.h"
#include "state/generators/Carnet.h"
#include "state/generators/TiragePhysique.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "engines/physical/PhysiqueEngine.h"
#include "library/PluginPresetMeta.h"

namespace PlimPhysique
{
namespace
{
// A rule already resolved to its parameter index, so the key is looked up once and not for every
// try.
struct Regle
{
    int index;
    juce::String texte;
};

/** The parameter a key of a rule set or liked sound names, or -1 when it names none the
    generator may change. */
int parametreDe (const juce::String& key, int modele)
{
    if (cleDeGenerateur (key))
        return -1;
    // The negative index is tested first, so jamaisChange is not asked about an unknown key.
    const int i = reglage (key);
    return i < 0 || jamaisChange (i, modele) ? -1 : i;
}
} // namespace

juce::String baseDesEssais (const juce::String& name)
{
    // "Kora Plim07" has its mark at 4 and "07" from 9, so the base is "Kora"; "Kora Plim live" is
    // kept whole. Without the cut, a try of a try would pile up suffixes.
    const auto at = name.lastIndexOf (" Plim");
    if (at > 0 && name.substring (at + 5).containsOnly ("0123456789"))
        return name.substring (0, at);
    return name;
}

juce::Array<juce::File> generer (const juce::File& reference, const juce::File& triesFolder, const PlimTrap::Regles& rules,
                                 const juce::Array<PlimTrap::SonAime>& likedSounds, const juce::String& profile, int modele,
                                 juce::int64 seed, juce::String& error)
{
    juce::Array<juce::File> out;
    const auto root = XmlLecture::parseFile (reference);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("PhysicalPreset"))
    {
        error = "This is not a PHYSICAL preset.";
        return out;
    }
    if (PhysiqueEngine::modeleDuPreset (*root) != modele)
    {
        error = "This preset belongs to another model.";
        return out;
    }

    // The rules keep the order of the set, which is also the order of their draws.
    std::vector<Regle> regles;
    const auto& all = rules.toutes();
    for (int k = 0; k < all.size(); ++k)
        if (const int i = parametreDe (all.getAllKeys()[k], modele); i >= 0)
            regles.push_back ({ i, all.getAllValues()[k] });
    if (regles.empty())
    {
        error = "Plim has no rules yet for " + titreModele (modele) + (profile.isNotEmpty() ? " (" + profile + ")" : juce::String())
                + ": ask him in Claude Code.";
        return out;
    }

    // A rule asking for 0 variations still gives one try, and one asking for 500 gives 40.
    const int n = juce::jlimit (1, 40, (int) rules.nombre ("variations", 10.0));
    const auto e = (float) juce::jlimit (0.0, 1.0, rules.nombre ("exploration", 0.5));
    const auto p = (float) juce::jlimit (0.0, 1.0, rules.nombre ("sons aimes", 0.4));
    Source source (seed);

    if (! triesFolder.isDirectory() && ! triesFolder.createDirectory().wasOk())
    {
        error = "Cannot create " + triesFolder.getFullPathName();
        return out;
    }
    const auto base = baseDesEssais (reference.getFileNameWithoutExtension());

    // Passed by reference and left one past the number used, so each search goes on from the last
    // one.
    int counter = 1;
    for (int t = 0; t < n; ++t)
    {
        juce::XmlElement copy (*root);
        juce::String liked;
        // The order of this test matters: with no liked sounds no random output is spent on it.
        // Choosing the sound costs a second output.
        if (! likedSounds.isEmpty() && source.uniform() < p)
        {
            const auto& s = likedSounds.getReference (source.index (likedSounds.size()));
            liked = s.nom;
            for (int k = 0; k < s.valeurs.size(); ++k)
                if (const int i = parametreDe (s.valeurs.getAllKeys()[k], modele); i >= 0)
                {
                    // A liked value is clamped like a drawn one: a hand-edited line cannot put a
                    // parameter outside its range.
                    const auto& d = PhysiqueParams::desc (i);
                    const auto v = juce::jlimit (d.minimum, d.maximum, PlimTrap::nombreEnTete (s.valeurs.getAllValues()[k]));
                    copy.setAttribute (d.id, v);
                }
        }
        // The rules run after the liked values, so a draw starts from the liked value where there
        // is one. A liked parameter that no rule names keeps its value.
        for (const auto& r : regles)
        {
            const auto& d = PhysiqueParams::desc (r.index);
            const auto v = tirer (r.texte, valeurDe (copy, r.index), e, source);
            copy.setAttribute (d.id, juce::jlimit (d.minimum, d.maximum, (double) v));
        }

        // The name is picked just before the write because the search looks at the files present,
        // including the tries already written.
        const auto file = prochainLibre (triesFolder, base, " Plim", counter);
        copy.setAttribute ("name", file.getFileNameWithoutExtension());
        if (! XmlLecture::writeFile (copy, file))
        {
            error = "Cannot write " + file.getFullPathName();
            return out;
        }
        juce::XmlElement meta ("PluginPresetMeta");
        meta.setAttribute ("designer", "Plim");
        meta.setAttribute ("profil", profile);
        meta.setAttribute ("reference", reference.getFileNameWithoutExtension());
        // The comparison is with the reference, not the liked sound, so the text also lists what
        // the liked sound brought.
        meta.setAttribute ("comment", (liked.isNotEmpty() ? "from " + liked + ": " : juce::String()) + decrire (*root, copy));
        meta.setAttribute ("notes", "Plim - to check by ear");
        XmlLecture::writeFile (meta, PluginPresetMeta::sidecarFor (file));
        out.add (file);
    }
    return out;
}
} // namespace PlimPhysique
