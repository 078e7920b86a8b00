// The publication log's fingerprint.
//   BM_EmpreinteInchangee: EtatsDev::empreinte of an unchanged 50 MB sound (preset, sidecar and a
//   50 MB cover), answered from the cache after the first call (under 1 ms).
//   BM_EmpreinteCalculee: the same sound read and digested whole each time (reported).
#include <benchmark/benchmark.h>
#include "online/publication/EtatsDev.h"

namespace
{
/** A sound whose files weigh 50 MB, in a temporary folder removed at exit. */
struct GrosSon
{
    GrosSon()
    {
        folder.createDirectory();
        preset.replaceWithText ("<OndavellPreset/>");
        preset.withFileExtension (".pmeta").replaceWithText ("<PluginPresetMeta comment=\"big\"/>");
        const auto cover = folder.getChildFile ("Images/Big.jpg");
        cover.getParentDirectory().createDirectory();
        juce::MemoryBlock bytes (50 * 1024 * 1024);
        juce::Random random (7);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        cover.replaceWithData (bytes.getData(), bytes.getSize());
    }
    ~GrosSon() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("publication-bench");
    juce::File preset = folder.getChildFile ("Big.xml");
};

void BM_EmpreinteInchangee (benchmark::State& state)
{
    GrosSon son;
    EtatsDev::empreinte (son.preset);
    for (auto _ : state)
        benchmark::DoNotOptimize (EtatsDev::empreinte (son.preset));
}
BENCHMARK (BM_EmpreinteInchangee)->Unit (benchmark::kMicrosecond);

void BM_EmpreinteCalculee (benchmark::State& state)
{
    GrosSon son;
    int n = 0;
    for (auto _ : state)
    {
        // A new modification time each round: the signature changes, the files are read again.
        son.preset.setLastModificationTime (juce::Time (2026, 0, 1, 0, 0, 0) + juce::RelativeTime::seconds (++n));
        benchmark::DoNotOptimize (EtatsDev::empreinte (son.preset));
    }
}
BENCHMARK (BM_EmpreinteCalculee)->Unit (benchmark::kMillisecond);
} // namespace
