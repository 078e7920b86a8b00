// The sound browser: rebuilding its list, filtering per keystroke, and painting it.
#include "online/ClassementSons.h"
#include "online/SonsNavigateur.h"
#include "online/SonsDuSite.h"
#include "ui/online/NavigateurTactivane.h"
#include <benchmark/benchmark.h>

namespace
{
const juce::StringArray motsTags { "pad", "warm", "strings", "violin", "keys", "organ", "jazz", "dark", "solo", "bells" };

/** 2,000 installed presets with sidecars in a folder of their own, made once. */
const juce::Array<juce::File>& presets()
{
    static const juce::Array<juce::File> fichiers = []
    {
        const auto d = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-browser-presets");
        d.deleteRecursively();
        d.createDirectory();
        juce::Array<juce::File> r;
        for (int i = 0; i < 2000; ++i)
        {
            const auto nom = "Installed " + juce::String (i);
            auto f = d.getChildFile (nom + ".xml");
            f.replaceWithText ("<OndavellPreset/>");
            d.getChildFile (nom + ".pmeta").replaceWithText ("<PluginPresetMeta tags=\"" + motsTags[i % 10] + ", " + motsTags[(i * 7) % 10]
                                                             + "\" comment=\"A sound\" fav=\"" + juce::String (i % 3 == 0 ? 1 : 0) + "\"/>");
            r.add (f);
        }
        return r;
    }();
    return fichiers;
}

juce::Array<CloudPreset> site()
{
    juce::Array<CloudPreset> r;
    for (int i = 0; i < 2000; ++i)
    {
        CloudPreset c;
        c.name = "Cloud " + juce::String (i);
        c.tags = motsTags[(i * 3) % 10] + ", " + motsTags[(i + 1) % 10];
        c.description = "From the site";
        c.previews.add ({ "Take", "http://127.0.0.1:1/previews/" + juce::String (i) + ".wav" });
        r.add (c);
    }
    return r;
}

juce::Array<ClassementSons::Fiche> fiches (const juce::Array<SonsNavigateur::Son>& sons)
{
    juce::Array<ClassementSons::Fiche> f;
    for (const auto& s : sons)
        f.add (s);
    return f;
}
} // namespace

// The rebuild's work: 2,000 installed presets (sidecars read) merged with 2,000 catalogue sounds, then the rows.
void BM_BrowserRebuild (benchmark::State& state)
{
    const auto& fichiers = presets();
    const auto liste = site();
    const auto previews = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-browser-none");
    for (auto _ : state)
    {
        const auto sons = SonsNavigateur::construire (fichiers, liste, previews);
        benchmark::DoNotOptimize (ClassementSons::lignes (fiches (sons), {}, 0).size());
    }
}
BENCHMARK (BM_BrowserRebuild)->Unit (benchmark::kMillisecond);

// One keystroke: filter 4,000 sounds by the text and build the suggestions.
void BM_BrowserFilter (benchmark::State& state)
{
    const auto toutes = fiches (SonsNavigateur::construire (presets(), site(), {}));
    ClassementSons::Filtres f;
    const juce::StringArray textes { "w", "wa", "war", "warm", "warm p", "warm pa" };
    int k = 0;
    for (auto _ : state)
    {
        f.texte = textes[k++ % textes.size()];
        const auto lignes = ClassementSons::lignes (toutes, f, 1);
        benchmark::DoNotOptimize (ClassementSons::suggestions (toutes, lignes, f.texte, 0).size());
    }
}
BENCHMARK (BM_BrowserFilter)->Unit (benchmark::kMillisecond);

// One paint of the whole browser at 1x with 2,000 installed sounds listed.
void BM_BrowserPaint (benchmark::State& state)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();   // kept for the whole run, like the other paint benchmarks
    juce::ignoreUnused (gui);
    SonsDuSite service;
    {
        NavigateurTactivane nav (service);
        nav.fichiers = [] { return presets(); };
        nav.setSize (1000, 700);
        nav.actualiser();
        juce::Image image (juce::Image::ARGB, 1000, 700, true);
        for (auto _ : state)
        {
            juce::Graphics g (image);
            nav.paintEntireComponent (g, true);
        }
    }
}
BENCHMARK (BM_BrowserPaint)->Unit (benchmark::kMillisecond);
