/*
 * Creates physical-model presets by drawing parameters from a recipe's rules, rendering the result
 * and keeping or redrawing it. creer runs the loop: it starts each candidate from a copy of neuf's
 * preset, takes the rules from reglesDeRecette, may exchange whole families through melanger,
 * widens ranges through elargie and compares the measured level with a reference of the same
 * recipe. One Source serves the whole run, so adding, removing or reordering a draw changes what a
 * given seed produces from there on. The shuffled strata and the reference levels are likewise
 * shared by the creations of one call.
 */
#include "state/generators/CreationPhysique.h"
#include "state/generators/Carnet.h"
#include "state/generators/MesureEssai.h"
#include "state/generators/TiragePhysique.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "library/PluginPresetMeta.h"
#include <cmath>
#include <vector>

namespace PlimPhysique
{
namespace
{
using Recette = std::map<int, juce::String>;

/** The electric piano's level: lower for the bright kind. */
void gainDuPiano (juce::XmlElement& e, int modele)
{
    // Must run after the rules are applied, because a drawn epKind decides the value; it also
    // replaces a gain they may have set.
    if (modele == 1)
        e.setAttribute ("gain", e.hasAttribute ("epKind") && e.getDoubleAttribute ("epKind") > 0.5 ? 0.52 : 0.73);
}

void regler (juce::XmlElement& e, int index, float v)
{
    const auto& d = PhysiqueParams::desc (index);
    e.setAttribute (d.id, juce::jlimit (d.minimum, d.maximum, (double) v));
}

bool elargissable (int index)
{
    // The match is on any part of the id, so one containing "level" keeps its written range too.
    const auto id = juce::String (PhysiqueParams::desc (index).id).toLowerCase();
    return ! id.contains ("vel") && ! id.contains ("gain");
}

/** Swaps some families of `rules` for those of a second recipe; returns the mix text, or empty. */
juce::String melanger (Recette& rules, const juce::StringArray& recipes, const juce::String& a, const juce::String& text,
                       int modele, Source& source)
{
    // Needs at least two different names in recipes, or the loop below would never end; creer
    // checks the count and profils removes repeats.
    juce::String b;
    do
        b = recipes[source.index (recipes.size())];
    while (b == a);
    const auto rulesB = reglesDeRecette (text, b, modele);

    juce::StringArray shared;
    for (const auto& [index, value] : rules)
    {
        const auto f = famille (index);
        for (const auto& [other, valueB] : rulesB)
            if (famille (other) == f)
            {
                shared.addIfNotAlreadyThere (f);
                break;
            }
    }
    if (shared.isEmpty())
        return {};

    // Each shared family is taken with one chance in two. When none comes up one is picked, and
    // when two or more are shared and all come up one is given back, so recipe a keeps part of
    // what the two share.
    juce::StringArray taken;
    for (const auto& f : shared)
        if (source.uniform() < 0.5f)
            taken.add (f);
    if (taken.isEmpty())
        taken.add (shared[source.index (shared.size())]);
    else if (taken.size() >= 2 && taken.size() == shared.size())
        taken.remove (source.index (taken.size()));

    // The family is cleared before b's rules go in, so a parameter that only a sets in it returns
    // to the blank preset's value.
    for (auto it = rules.begin(); it != rules.end();)
        it = taken.contains (famille (it->first)) ? rules.erase (it) : std::next (it);
    for (const auto& [index, value] : rulesB)
        if (taken.contains (famille (index)))
            rules[index] = value;

    juce::StringArray names;
    for (const auto& f : taken)
        names.add (nomDeFamille (f));
    return b + " (" + names.joinIntoString (", ") + ")";
}
} // namespace

std::unique_ptr<juce::XmlElement> neuf (int modele)
{
    auto params = std::make_unique<PhysiqueParams>();
    PhysicalStartValues::applyModelStart (modele, *params);
    params->set (PhysIdx::enabled, 1.0f);
    auto e = std::make_unique<juce::XmlElement> ("PhysicalPreset");
    e->setAttribute ("name", juce::String());
    e->setAttribute ("model", modele >= 1 && modele <= 6 ? PhysiqueEngine::nomModele (modele) : "objects");
    params->ecrire (*e);
    return e;
}

Recette reglesDeRecette (const juce::String& text, const juce::String& recipe, int modele)
{
    // Keyed by parameter index, so creer draws in index order whatever the order of the notebook's
    // lines.
    Recette out;
    const auto rules = regles (text, recipe, sonsAimes (text, recipe), nullptr);
    const auto& all = rules.toutes();
    for (int k = 0; k < all.size(); ++k)
    {
        const auto& key = all.getAllKeys()[k];
        if (cleDeGenerateur (key))
            continue;
        if (const int i = reglage (key); i >= 0 && ! jamaisChange (i, modele))
            out[i] = all.getAllValues()[k];
    }
    return out;
}

juce::String famille (int index)
{
    const juce::String id (PhysiqueParams::desc (index).id);
    int n = 0;
    while (n < id.length() && id[n] >= 'a' && id[n] <= 'z')
        ++n;
    return id.substring (0, n);
}

juce::String nomDeFamille (const juce::String& f)
{
    return f == "a" ? juce::String ("object A") : f == "b" ? juce::String ("object B") : f;
}

juce::String elargie (const juce::String& range, double lo, double hi)
{
    // The range must contain ".."; its ends may come in either order. "10 .. 1000" has a ratio of
    // 100, so r is 10 and the result 1 .. 10000. "1 .. 3" has h = 1 and gives 0.5 .. 4, because a
    // positive low end goes no lower than half of itself. Both results are before clamping to lo
    // and hi.
    const auto at = range.indexOf ("..");
    const auto x = PlimTrap::nombreEnTete (range.substring (0, at).trim());
    const auto y = PlimTrap::nombreEnTete (range.substring (at + 2).trim());
    const auto mn = std::min (x, y), mx = std::max (x, y);
    double a, b;
    if (mn > 0.0 && mx / mn >= 8.0)
    {
        const auto r = std::sqrt (mx / mn);
        a = mn / r;
        b = mx * r;
    }
    else
    {
        const auto h = (mx - mn) / 2.0;
        a = mn > 0.0 ? std::max (mn / 2.0, mn - h) : mn - h;
        b = mx > 0.0 ? std::min (2.0 * mx, mx + h) : mx + h;
    }
    return PlimTrap::nombreCourt (juce::jlimit (lo, hi, a)) + " .. " + PlimTrap::nombreCourt (juce::jlimit (lo, hi, b));
}

juce::Array<juce::File> creer (const juce::File& folder, const juce::String& text, const juce::String& recipe, int modele,
                               juce::int64 seed, juce::String& error, const OptionsCreation& options)
{
    juce::Array<juce::File> out;
    const auto recipes = profils (text);
    if (recipes.isEmpty() || (recipe.isNotEmpty() && ! recipes.contains (recipe)))
    {
        error = "Plim has no recipes yet for " + titreModele (modele) + ": ask him in Claude Code.";
        return out;
    }
    // Read with an empty recipe name, so the count does not depend on the recipe asked for; 0
    // gives 1 creation and 100 gives 40.
    const int n = juce::jlimit (1, 40, (int) PlimTrap::Regles::depuis (text, {}).nombre ("variations", 10.0));
    Source source (seed);

    const auto tries = dossierEssais (folder);
    if (! tries.isDirectory() && ! tries.createDirectory().wasOk())
    {
        error = "Cannot create " + tries.getFullPathName();
        return out;
    }

    const auto blank = neuf (modele);
    // The lambda below holds ear by reference, so ear must stay declared here for as long as
    // mesurer is used.
    std::unique_ptr<MesureEssai> ear;
    auto mesurer = options.mesurer;
    if (! mesurer)
    {
        ear = std::make_unique<MesureEssai> (modele);
        mesurer = [&ear] (const juce::XmlElement& e, float& offset) { return ear->mesurerEssai (e, offset); };
    }
    float offset = 0.0f;
    std::map<int, std::vector<int>> strata;
    std::map<juce::String, float> references;

    auto permutation = [&] (int index) -> const std::vector<int>&
    {
        // Shuffled on first use and kept for the run, so for one parameter each creation has a
        // different slot from 0 to n - 1. With n = 10 and slot 3, a uniform draw of 0.5 forces the
        // position 0.35.
        auto& p = strata[index];
        if (p.empty())
        {
            for (int k = 0; k < n; ++k)
                p.push_back (k);
            for (int j = 0; j + 1 < n; ++j)
                if (const int k = source.entier (n - j); k != 0)
                    std::swap (p[(size_t) j], p[(size_t) (j + k)]);
        }
        return p;
    };

    for (int i = 0; i < n; ++i)
    {
        if (options.arret != nullptr && options.arret->load())
            break;
        if (options.progres)
            options.progres (i + 1, n);
        const auto a = recipe.isNotEmpty() ? recipe : recipes[source.index (recipes.size())];
        const auto idee = regles (text, a, sonsAimes (text, a), nullptr).valeur ("idee");

        std::unique_ptr<juce::XmlElement> candidate;
        juce::String mix;
        float d = 0.0f;
        bool skipped = false;
        // Attempt 0 draws widened ranges in their strata, attempts 1 and 2 draw them without
        // strata, and attempt 3 returns to the written ranges and strata without mixing. The
        // fourth candidate is kept even if it misses the limits.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            auto rules = reglesDeRecette (text, a, modele);
            mix = {};
            if (attempt <= 2 && recipes.size() >= 2 && source.uniform() < 0.35f)
                mix = melanger (rules, recipes, a, text, modele, source);
            candidate = std::make_unique<juce::XmlElement> (*blank);
            if (rules.empty())
            {
                skipped = true;
                break;
            }
            for (const auto& [index, value] : rules)
            {
                const auto& desc = PhysiqueParams::desc (index);
                const auto used = attempt <= 2 && value.contains ("..") && elargissable (index)
                                      ? elargie (value, desc.minimum, desc.maximum) : value;
                const auto c = valeurDe (*candidate, index);
                float forced = -1.0f;
                if (attempt == 0 || attempt == 3)
                {
                    const int p = permutation (index)[(size_t) i];
                    forced = ((float) p + source.uniform()) / (float) n;
                }
                regler (*candidate, index, tirer (used, c, 1.0f, source, forced));
            }
            gainDuPiano (*candidate, modele);

            // Measured once per recipe, on its unmixed and unwidened rules at position 0.5. It
            // comes before the candidate's measure, so that offset ends up holding the candidate's
            // pitch and not the reference's.
            if (references.find (a) == references.end())
            {
                juce::XmlElement reference (*blank);
                for (const auto& [index, value] : reglesDeRecette (text, a, modele))
                    regler (reference, index, tirer (value, valeurDe (reference, index), 1.0f, source, 0.5f));
                gainDuPiano (reference, modele);
                references[a] = mesurer (reference, offset);
            }
            const float level = mesurer (*candidate, offset);
            // Positive when the candidate is quieter than the reference. With a reference at -20
            // dB, a candidate at -35 gives 15 and is drawn again, while a louder one gives a
            // negative d and passes on level.
            d = references[a] - level;
            if (d <= 12.0f && std::abs (offset) <= 10.0f)
                break;
        }
        if (skipped)
            continue;

        if (std::abs (d) >= 1.0f)
        {
            // Rounded to a tenth, halves away from zero: 3.26 gives 3.3, and -20 is held at -12.
            // Differences under 1 dB are left alone.
            const auto c = juce::jlimit (-12.0, 12.0, (double) d);
            candidate->setAttribute ("outLevel", std::copysign (std::floor (std::abs (c) * 10.0 + 0.5) / 10.0, c));
        }
        int counter = 1;
        const auto file = prochainLibre (tries, a, " ", counter);
        candidate->setAttribute ("name", file.getFileNameWithoutExtension());
        if (! XmlLecture::writeFile (*candidate, file))
        {
            error = "Cannot write " + file.getFullPathName();
            return out;
        }
        juce::XmlElement meta ("PluginPresetMeta");
        meta.setAttribute ("designer", "Plim");
        meta.setAttribute ("profil", a);
        meta.setAttribute ("comment", (idee.isNotEmpty() ? idee : "Plim's recipe: " + a)
                                          + (mix.isNotEmpty() ? " Mixed with " + mix + "." : juce::String()));
        if (mix.isNotEmpty())
            meta.setAttribute ("melange", mix);
        meta.setAttribute ("notes", "Plim - created, to check by ear");
        XmlLecture::writeFile (meta, PluginPresetMeta::sidecarFor (file));
        out.add (file);
    }
    if (out.isEmpty() && error.isEmpty())
        error = "Plim's recipes set nothing yet: ask him in Claude Code.";
    return out;
}
} // namespace PlimPhysique
