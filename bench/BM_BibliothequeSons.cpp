// The sound explorer's library without a display: 500 or 5,000 presets over two folders (3 to 6
// tags each, one in ten a favourite, 60 packs), scanned with a warm sidecar cache after one
// sidecar changed, and filtered for each letter of "warm pad" as it is typed. Everything lives in
// a temporary folder of the system; the user's files are never touched.
#include "library/BibliothequeSons.h"
#include "library/PackStore.h"
#include <benchmark/benchmark.h>

namespace
{
const juce::StringArray motsDeTags { "Pad", "Keys", "Bass", "Lead", "Warm", "Dark", "Bright", "Ambient", "Techno", "Lo-Fi" };

juce::Array<juce::File> bibliotheque (int nombre)
{
    static std::map<int, juce::Array<juce::File>> faites;
    auto& fichiers = faites[nombre];
    if (! fichiers.isEmpty())
        return fichiers;
    auto racine = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("ondavell-bench-sons").getChildFile (juce::String (nombre));
    racine.deleteRecursively();
    juce::StringPairArray tables[2];
    for (int i = 0; i < nombre; ++i)
    {
        const auto dossier = racine.getChildFile (i % 2 == 0 ? "a" : "b");
        dossier.createDirectory();
        const auto nom = "Sound " + juce::String (i);
        const auto f = dossier.getChildFile (nom + ".xml");
        f.replaceWithText ("<OndavellPreset/>");
        juce::StringArray tags;
        for (int k = 0; k < 3 + i % 4; ++k)
            tags.add (motsDeTags[(i + k * 3) % motsDeTags.size()]);
        f.withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (i % 10 == 0 ? 1 : 0)
                                                       + "\" tags=\"" + tags.joinIntoString (", ")
                                                       + "\" comment=\"A sound for the bench\" designer=\"Bench\"/>");
        tables[i % 2].set (nom, "Pack " + juce::String (i % 60));
        fichiers.add (f);
    }
    PackStore::write (racine.getChildFile ("a"), tables[0], {}, false);
    PackStore::write (racine.getChildFile ("b"), tables[1], {}, false);
    return fichiers;
}

void BM_BibliothequeSonsRelecture (benchmark::State& state)
{
    const auto fichiers = bibliotheque ((int) state.range (0));
    BibliothequeSons b;
    b.fichiers = [&fichiers] { return fichiers; };
    b.relire();
    int tour = 0;
    for (auto _ : state)
    {
        fichiers[0].withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (++tour % 2) + "\"/>");
        b.relire();
        b.filtrer();
        benchmark::DoNotOptimize (b.lignes.size());
    }
}
BENCHMARK (BM_BibliothequeSonsRelecture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_BibliothequeSonsFrappe (benchmark::State& state)
{
    const auto fichiers = bibliotheque ((int) state.range (0));
    BibliothequeSons b;
    b.fichiers = [&fichiers] { return fichiers; };
    b.relire();
    const juce::String texte ("warm pad");
    int lettre = 0;
    for (auto _ : state)
    {
        lettre = lettre % texte.length() + 1;
        b.requete = texte.substring (0, lettre);
        b.filtrer();
        benchmark::DoNotOptimize (b.lignes.size());
    }
}
BENCHMARK (BM_BibliothequeSonsFrappe)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
} // namespace
