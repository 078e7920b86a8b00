// The catalogue service: reading the list, and a whole synchronisation from the local server.
#include "online/CatalogueJson.h"
#include "online/ClientSite.h"
#include "online/SonsDuSite.h"
#include "core/settings/Produits.h"
#include "library/OvakpackFormat.h"
#include "BenchWait.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{
juce::String catalogue (int items)
{
    // Built as text, so the parser meets real escapes and nested arrays. Commas go before every
    // item but the first, which keeps the JSON valid for 0 items too: the list is then simply
    // empty.
    juce::String json ("{\"presets\":[");
    for (int i = 0; i < items; ++i)
        json << (i > 0 ? "," : "") << "{\"id\":" << i << ",\"name\":\"Sound " << i << "\",\"author\":\"Ana\","
             << "\"description\":\"A warm sound with a slow attack\",\"tags\":[\"pad\",\"warm\",\"slow\"],"
             << "\"downloadUrl\":\"http://127.0.0.1:8765/packs/Sound%20" << i << ".ovakpack\","
             << "\"imageUrl\":\"http://127.0.0.1:8765/images/" << i << ".png\",\"rating\":4,\"packAt\":\"" << i * 7919 << "\","
             << "\"previews\":[{\"label\":\"Take 1\",\"wavUrl\":\"http://127.0.0.1:8765/previews/" << i << ".wav\"}]}";
    return json + "]}";
}

void BM_CatalogueParse (benchmark::State& state)
{
    // Built outside the loop, so only the parsing is timed.
    const auto texte = catalogue ((int) state.range (0));
    for (auto _ : state)
    {
        auto r = CatalogueJson::lire (texte);
        benchmark::DoNotOptimize (r.liste.size());
    }
    // Bytes per pass times passes gives a throughput that can be compared between the 1,000 and
    // 10,000 item runs.
    state.SetBytesProcessed ((int64_t) state.iterations() * texte.getNumBytesAsUTF8());
}
BENCHMARK (BM_CatalogueParse)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);

// A pack of one zone whose sample is `octets` bytes that do not compress.
void ecrirePaquet (const juce::File& f, int octets, juce::Random& hasard)
{
    juce::MemoryBlock sample ((size_t) octets);
    // Random bytes leave deflate nothing to shrink, so the pack stays about as large as its
    // sample. The generator is shared by the caller, so successive packs differ.
    hasard.fillBitsRandomly (sample.getData(), sample.getSize());
    const juce::String preset = "<OndavellPreset><Layers><Layer><ImportedZones><Zone file=\"/s/a.wav\"/></ImportedZones></Layer></Layers></OndavellPreset>";
    juce::ZipFile::Builder zip;
    // The builder owns the streams and reads them only in writeToStream; the true flag makes each
    // stream keep its own copy of the data.
    zip.addEntry (new juce::MemoryInputStream (preset.toRawUTF8(), preset.getNumBytesAsUTF8(), true), 0, "preset.xml", {});
    zip.addEntry (new juce::MemoryInputStream (sample, true), 0, "samples/a.wav", {});
    juce::MemoryOutputStream out;
    zip.writeToStream (out, nullptr);
    auto block = out.getMemoryBlock();
    // Encryption covers the finished zip as a whole, so it must come after writeToStream and
    // before the file is written.
    OvakpackFormat::detail::encryptInPlace (block);
    f.replaceWithData (block.getData(), block.getSize());
}

// Ten new sounds of 5 MB each: read, download and install, in a home of its own.
void BM_SyncInstall (benchmark::State& state)
{
    // HOME is changed for the whole process in the loop, so the old value is kept to be put back
    // at the end.
    const juce::String ancienHome (std::getenv ("HOME"));
    const auto racine = juce::File::createTempFile ("bm-sync");
    const auto site = racine.getChildFile ("site");
    site.getChildFile ("packs").createDirectory();
    // A fixed seed gives the same pack contents on every run.
    juce::Random hasard (7);
    juce::Array<juce::var> items;
    for (int i = 0; i < 10; ++i)
    {
        ecrirePaquet (site.getChildFile ("packs/p" + juce::String (i) + ".ovakpack"), 5 * 1024 * 1024, hasard);
        auto* o = new juce::DynamicObject();
        o->setProperty ("id", i);
        o->setProperty ("name", "Sound " + juce::String (i));
        o->setProperty ("pack", "packs/p" + juce::String (i) + ".ovakpack");
        // The var takes a counted reference to the object, which is why it is never deleted here.
        items.add (juce::var (o));
    }
    site.getChildFile ("catalogue.json").replaceWithText (juce::JSON::toString (juce::var (items)));

    juce::ChildProcess serveur;
    juce::String ligne;
    // Port 0 lets the system choose a free port, so the address is known only from the server's
    // first line. Reading one byte at a time stops exactly at the newline instead of waiting for a
    // full buffer from a process that keeps running.
    if (serveur.start (juce::StringArray { "python3", ONDAVELL_SITE_SCRIPT, "--folder", site.getFullPathName(), "--port", "0" }))
        for (char c = 0; serveur.readProcessOutput (&c, 1) == 1 && c != '\n';)
            ligne += c;
    if (! ligne.startsWith ("serving "))
    {
        state.SkipWithError ("the catalogue server did not start");
        return;
    }
    for (auto _ : state)
    {
        // An empty home for each pass, made off the clock; with the previous one kept, the sounds
        // would already be there. HOME and the site root are set before the service is created and
        // the folders are looked up.
        state.PauseTiming();
        const auto home = racine.getChildFile ("home");
        home.deleteRecursively();
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ClientSite::setRoot (ligne.fromFirstOccurrenceOf ("serving ", false, false).trim());
        state.ResumeTiming();

        // The service lives inside the loop body, so its destruction is timed along with the
        // installs and the count below.
        SonsDuSite service;
        service.attenteAuDepartMs = 0;
        service.lancer (Produits::sousDossier ("Presets"), Produits::sousDossier ("Samples"), Produits::donnees().getChildFile ("sons-du-site.xml"));
        if (! benchwait::waitFor (state, "the first round of installs from the site", [&] { return service.premierTourFini(); }, 300000))
            break;
        // A finished round alone does not prove success: ten packs must have left ten preset
        // files, or the result is marked as an error.
        if (Produits::sousDossier ("Presets").getNumberOfChildFiles (juce::File::findFiles, "*.xml") != 10)
            state.SkipWithError ("not every sound was installed");
    }
    // The server is stopped before the folder it serves is deleted.
    serveur.kill();
    setenv ("HOME", ancienHome.toRawUTF8(), 1);
    racine.deleteRecursively();
    // Counts sample data only: 10 packs of 5 MiB make 52,428,800 bytes per pass.
    state.SetBytesProcessed ((int64_t) state.iterations() * 10 * 5 * 1024 * 1024);
}
// Wall-clock time, because the server works in another process and its share would be absent from
// this thread's CPU time.
BENCHMARK (BM_SyncInstall)->Unit (benchmark::kMillisecond)->Iterations (3)->UseRealTime();
} // namespace
