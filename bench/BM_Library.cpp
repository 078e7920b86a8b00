// The preset library's files: listing a folder of 1,000 presets (each one's sidecar and pack, the
// pack table read once from one Packs.xml of 1,000 entries), and installing a 5120 x 2880 JPEG as
// a preset's artwork (decoded, scaled to 2560 x 1440 and encoded again). Everything lives in a
// temporary folder of the system; the user's files are never touched.
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "online/Illustration.h"
#include <benchmark/benchmark.h>

namespace
{
// Each call wipes what an earlier call or run left under this name, so the caller starts from an
// empty folder. Calling it again for a folder still in use destroys its files.
juce::File benchFolder (const juce::String& name)
{
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-bench-library").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

juce::File presetFolder()
{
    // The static builds the folder on the first call only. The benchmark library may enter
    // BM_ListingFolder several times while it settles the iteration count, and each entry then
    // reuses the same files.
    static const juce::File folder = [] {
        auto f = benchFolder ("presets");
        juce::StringPairArray table (true);
        for (int i = 0; i < 1000; ++i)
        {
            const auto name = "Preset " + juce::String (i);
            f.getChildFile (name + ".xml").replaceWithText ("<OndavellPreset name=\"" + name + "\"/>");
            PluginPresetMeta m;
            // The remainders vary the sidecars in a repeatable way: preset 42 is a favourite (42 %
            // 7 = 0) with 0 stars and goes to Pack 6.
            m.fav = i % 7 == 0;
            m.stars = i % 6;
            m.tags = "Keys, Warm, Lo-Fi";
            m.comment = "A soft electric piano with a slow tremolo";
            m.designer = "Bench";
            m.save (f.getChildFile (name + ".xml"));
            table.set (name, "Pack " + juce::String (i % 12));
        }
        PackStore::write (f, table, {}, false);
        return f;
    }();
    return folder;
}

struct Ligne
{
    juce::File file;
    PluginPresetMeta meta;
    juce::String pack;
};

void BM_ListingFolder (benchmark::State& state)
{
    const auto folder = presetFolder();
    for (auto _ : state)
    {
        std::vector<Ligne> lignes;
        // Loaded inside the timed loop, so each listing pays for one read of the table, whatever
        // the number of presets.
        const auto packs = PackStore::load (folder);
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        {
            // The pack table also matches *.xml; without this skip it would be listed and counted
            // as a preset.
            if (f.getFileName() == "Packs.xml")
                continue;
            Ligne l;
            l.file = f;
            l.meta.load (f);
            // The key is the file name without its extension, the same "Preset <i>" that
            // presetFolder() put in the table.
            l.pack = packs[f.getFileNameWithoutExtension()];
            lignes.push_back (std::move (l));
        }
        benchmark::DoNotOptimize (lignes.data());
        state.counters["presets"] = (double) lignes.size();
    }
}
BENCHMARK (BM_ListingFolder)->Unit (benchmark::kMillisecond);

juce::File bigJpeg()
{
    static const juce::File file = [] {
        auto f = benchFolder ("source").getChildFile ("big.jpg");
        juce::Image img (juce::Image::RGB, 5120, 2880, false);
        juce::Random rng (7);
        const juce::Image::BitmapData px (img, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
            {
                // Grey noise from a fixed seed: 128 plus -48 to 47 gives about 80 to 175, the same
                // picture at each run. Noise compresses poorly, which keeps the decoder busy.
                const auto g = (juce::uint8) juce::jlimit (0, 255, 128 + (int) (rng.nextFloat() * 96.0f - 48.0f));
                px.setPixelColour (x, y, juce::Colour (g, (juce::uint8) (g ^ (x & 15)), (juce::uint8) (255 - g)));
            }
        juce::FileOutputStream out (f);
        juce::JPEGImageFormat jpeg;
        jpeg.setQuality (0.95f);
        jpeg.writeImageToStream (img, out);
        // The stream is closed and flushed as the lambda returns, before a caller can read the
        // file or its size.
        return f;
    }();
    return file;
}

void BM_IllustrationPoser (benchmark::State& state)
{
    const auto source = bigJpeg();
    const auto presets = benchFolder ("artwork");
    state.counters["sourceBytes"] = (double) source.getSize();
    for (auto _ : state)
    {
        const bool ok = Illustration::poser (presets, "Warm Keys", source);
        benchmark::DoNotOptimize (ok);
    }
    state.counters["artworkBytes"] = (double) Illustration::trouver (presets, "Warm Keys").getSize();
}
BENCHMARK (BM_IllustrationPoser)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
