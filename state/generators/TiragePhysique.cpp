/*
 * Draws new parameter values from rule texts, finds file names for the results and describes how
 * two presets differ. tirer handles one value at a time and takes its chance from the caller's
 * Source, so the order of calls decides which random number each parameter gets. The file helpers
 * only compute paths and create nothing. valeurDe reads a parameter from preset XML with its
 * default as fallback, and decrire compares two presets through it.
 */
#include "state/generators/TiragePhysique.h"
#include "state/generators/Regles.h"
#include "engines/physical/PhysiqueEngine.h"
#include "library/PluginPresetMeta.h"
#include <cmath>
#include <cstdio>

namespace PlimPhysique
{
namespace
{
const juce::String triesFolderName ("Plim - tries");

/** A number for the difference text: whole from 100 up (halves to the even neighbour), else two
    decimals rounded half away from zero. */
juce::String chiffre (double x)
{
    if (std::abs (x) >= 100.0)
        return juce::String ((juce::int64) std::nearbyint (x));
    char buffer[64];
    // Rounding comes before formatting because printf rounds an exact half to even: 0.125 would
    // print as 0.12, but gives 0.13 here.
    std::snprintf (buffer, sizeof (buffer), "%.2f", std::round (x * 100.0) / 100.0);
    return buffer;
}
} // namespace

int Source::entier (int n)
{
    // No random number is consumed when there is nothing to choose.
    if (n <= 1)
        return 0;
    int bits = 0;
    while ((std::uint64_t (1) << bits) < (std::uint64_t) n)
        ++bits;
    const std::uint32_t mask = bits >= 32 ? 0xffffffffu : (std::uint32_t ((std::uint64_t (1) << bits) - 1));
    // Values past the range are drawn again instead of folded with a modulo, which would favour
    // low results. For n = 5 the mask is 7, and 5, 6 and 7 are rejected. The number of brut()
    // calls therefore varies.
    for (;;)
        if (const auto v = brut() & mask; v < (std::uint32_t) n)
            return (int) v;
}

float tirer (const juce::String& text, float current, float exploration, Source& source, float forced)
{
    if (text.containsChar (','))
    {
        juce::StringArray entries;
        entries.addTokens (text, ",", {});
        entries.trim();
        entries.removeEmptyStrings (true);
        if (entries.isEmpty())
            return current;
        bool inList = false;
        for (const auto& e : entries)
            inList = inList || std::abs (PlimTrap::nombreEnTete (e) - (double) current) <= 0.001;
        // A current value found in the list is kept unless the draw falls below exploration, so 0
        // never leaves it; a value outside the list is always replaced. This draw happens even
        // when forced is given.
        if (inList && ! (source.uniform() < exploration))
            return current;
        const float u = forced >= 0.0f ? forced : source.uniform();
        const int n = entries.size();
        // With three entries, u = 0.7 picks index 2. The modulo brings u = 1 back to index 0
        // instead of running past the end. An entry written twice is twice as likely.
        const int k = (int) (u * (float) n) % n;
        return (float) PlimTrap::nombreEnTete (entries[k]);
    }
    if (text.contains (".."))
    {
        const auto at = text.indexOf ("..");
        const auto lo = PlimTrap::nombreEnTete (text.substring (0, at).trim());
        const auto hi = PlimTrap::nombreEnTete (text.substring (at + 2).trim());
        const auto mn = std::min (lo, hi), mx = std::max (lo, hi);
        const float u = forced >= 0.0f ? forced : source.uniform();
        // Wide positive ranges are drawn on a ratio scale: for 100 .. 1600, u = 0.5 gives 400,
        // where the linear form gives 850. A lower end of 0 or less stays linear, as no ratio
        // exists.
        const double t = mn > 0.0 && mx / mn >= 8.0 ? mn * std::pow (mx / mn, (double) u) : mn + (mx - mn) * (double) u;
        const double v = (double) current + (t - (double) current) * (double) exploration;
        // The clamp matters when current lies outside the range: 50 against 100 .. 200 with
        // exploration 0 gives 100.
        return (float) juce::jlimit (mn, mx, v);
    }
    // A single number is imposed whatever current and exploration are, without using the source.
    return (float) PlimTrap::nombreEnTete (text);
}

bool jamaisChange (int index, int modele)
{
    using namespace PhysIdx;
    static const int fixed[] = { enabled, gain, playMono, saxTune, outLevel, aTune, aFine, bTune, bFine, windTune, windFine };
    for (const auto f : fixed)
        if (f == index)
            return true;
    // Model 1 also protects the indices the engine imposes, read from its own list so that the two
    // stay in step.
    if (modele == 1)
        for (const auto& p : PhysiqueEngine::imposesPiano())
            if (p.first == index)
                return true;
    return false;
}

juce::File dossierEssais (const juce::File& folder)
{
    // A folder that already is the tries folder is returned as it is, so repeated calls do not
    // nest.
    return folder.getFileName() == triesFolderName ? folder : folder.getChildFile (triesFolderName);
}

juce::File prochainLibre (const juce::File& folder, const juce::String& base, const juce::String& suffix, int& counter)
{
    for (;;)
    {
        const auto name = base + suffix + juce::String (counter).paddedLeft ('0', 2);
        const auto file = folder.getChildFile (juce::File::createLegalFileName (name) + ".xml");
        // The counter moves on even when the name is taken, and the caller keeps it: starting at
        // 7, a free "07" leaves 8 for the next call. A leftover sidecar alone also blocks a
        // number.
        ++counter;
        if (! file.exists() && ! PluginPresetMeta::sidecarFor (file).exists())
            return file;
    }
}

float valeurDe (const juce::XmlElement& e, int index)
{
    const auto& d = PhysiqueParams::desc (index);
    // The default applies only to a missing attribute; one that is present without a leading
    // number reads as 0.
    return e.hasAttribute (d.id) ? (float) PlimTrap::nombreEnTete (e.getStringAttribute (d.id)) : (float) d.defaultValue;
}

juce::String decrire (const juce::XmlElement& before, const juce::XmlElement& after)
{
    juce::StringArray entries;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const double a = valeurDe (before, i), b = valeurDe (after, i);
        // The threshold is 0.5 % of the larger magnitude, and at least 0.005: 1000 to 1004 is
        // skipped, 1000 to 1010 is listed. Identical presets give an empty text.
        if (std::abs (a - b) > 0.005 * std::max ({ std::abs (a), std::abs (b), 1.0 }))
            entries.add (juce::String (PhysiqueParams::desc (i).label) + " " + chiffre (a)
                         + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")) + chiffre (b));
    }
    return entries.joinIntoString (juce::CharPointer_UTF8 (" \xc2\xb7 "));
}
} // namespace PlimPhysique
