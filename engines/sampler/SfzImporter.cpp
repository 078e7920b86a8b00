/*
 * Turns the regions of an SFZ text into zones and pool samples, gathered in a local
 * SamplerLayerContent that reaches the layer only in the last step. For each region the sample
 * path is resolved first, then the opcodes become a zone, then the audio is imported or shared
 * with an earlier region that has the same file and loop settings. Opcode values stay text until
 * the small readers at the top convert them, and those clamp or fall back instead of failing. A
 * region whose sample is missing or unreadable is skipped, and the first such problem is kept for
 * the refusal given when no zone results.
 */
#include "engines/sampler/SfzImporter.h"
#include "core/files/Refusal.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerContent.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

namespace
{
const juce::String* find (const SfzParser::Opcodes& r, const char* name)
{
    const auto it = r.find (name);
    return it == r.end() ? nullptr : &it->second;
}

/** The C library's leading-integer reading, saturating instead of overflowing. */
int intOf (const juce::String& v)
{
    const auto s = v.toStdString();
    const long long x = std::strtoll (s.c_str(), nullptr, 10);
    return (int) std::clamp<long long> (x, INT_MIN, INT_MAX);
}

// The fallback stands in only for an absent opcode. One that is present but not numeric reads as
// 0, so `hivel=abc` gives 0 and not 127.
int intOr (const SfzParser::Opcodes& r, const char* name, int fallback)
{
    const auto* v = find (r, name);
    return v != nullptr ? intOf (*v) : fallback;
}

// Infinity and NaN become 0, and the clamp keeps the rest finite as a float, so the arithmetic on
// zone fields starts from ordinary numbers.
float floatOf (const juce::String& v)
{
    const double d = v.getDoubleValue();
    return std::isfinite (d) ? (float) std::clamp (d, -1.0e9, 1.0e9) : 0.0f;
}

// Identifies an imported sample by its file and its loop settings. The loop is stored in the
// sample and not in the zone, so two regions that loop one file differently need two pool entries.
struct CacheKey
{
    juce::String path;
    int loopStart = 0, loopEnd = 0, loopMode = 0;
    bool operator== (const CacheKey& o) const
    {
        return path == o.path && loopStart == o.loopStart && loopEnd == o.loopEnd && loopMode == o.loopMode;
    }
};
} // namespace

juce::File SfzImporter::NameIndex::find (const juce::String& fileName)
{
    if (! built)
        build();
    const auto it = byName.find (keyOf (fileName));
    return it == byName.end() ? juce::File() : it->second.second;
}

// Walks the folders breadth first, so shallower files enter the map earlier and try_emplace keeps
// them over deeper ones of the same name. `built` is set before the walk, so a folder that yields
// nothing is not scanned again at the next find.
void SfzImporter::NameIndex::build()
{
    built = true;
    std::deque<std::pair<juce::File, int>> folders { { root, 0 } };
    int visited = 0;
    while (! folders.empty() && visited < maxSearchEntries)
    {
        auto [folder, depth] = folders.front();
        folders.pop_front();
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                                 juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        {
            // Folders count towards the bound as well as files. Passing it leaves `visited` above
            // the limit, which also ends the outer loop.
            if (++visited > maxSearchEntries)
                break;
            const auto& f = entry.getFile();
            if (entry.isDirectory())
            {
                // The root has depth 0, so with a limit of 4 files are found up to three folders
                // below it. Skipping linked folders keeps a link to a parent from sending the walk
                // in circles.
                if (depth + 1 < maxSearchDepth && ! f.isSymbolicLink())
                    folders.emplace_back (f, depth + 1);
            }
            else
            {
                auto [it, added] = byName.try_emplace (keyOf (f.getFileName()), depth, f);
                // The directory's own order is not stable: of equally deep files the first
                // path in sorted order wins.
                if (! added && it->second.first == depth && f.getFullPathName() < it->second.second.getFullPathName())
                    it->second.second = f;
            }
        }
    }
}

// A recognised `loop_mode` wins over loop points: `no_loop` with a `loop_start` still gives 0.
// Without a recognised mode, one loop point is enough for mode 1. The flag is written on every
// path, so the caller's initial value does not matter.
int SfzImporter::loopModeOf (const SfzParser::Opcodes& r, bool& sampleLoopSet)
{
    const auto* mode = find (r, "loop_mode");
    const juce::String m = mode != nullptr ? mode->toLowerCase() : juce::String();
    const bool pointsGiven = find (r, "loop_start") != nullptr || find (r, "loop_end") != nullptr;
    if (m == "loop_continuous") { sampleLoopSet = true; return 1; }
    if (m == "loop_sustain") { sampleLoopSet = true; return 3; }
    if (m == "one_shot" || m == "no_loop") { sampleLoopSet = false; return 0; }
    sampleLoopSet = pointsGiven;
    return pointsGiven ? 1 : 0;
}

SF2Zone SfzImporter::zoneFromRegion (const SfzParser::Opcodes& r)
{
    SF2Zone z;
    int lo = 0, hi = 127, root = -1;
    // `key` sets both ends and the root, then the more specific opcodes override it whatever their
    // order in the text: `key=60 hikey=64` gives keys 60 to 64 with root 60. An unreadable note
    // leaves the earlier value, and the root stays -1 when nothing sets it.
    if (const auto* key = find (r, "key"))
        if (const int k = parseSfzNote (*key); k >= 0)
            lo = hi = root = k;
    if (const auto* v = find (r, "lokey"))
        if (const int k = parseSfzNote (*v); k >= 0) lo = k;
    if (const auto* v = find (r, "hikey"))
        if (const int k = parseSfzNote (*v); k >= 0) hi = k;
    if (const auto* v = find (r, "pitch_keycenter"))
        if (const int k = parseSfzNote (*v); k >= 0) root = k;

    // parseSfzNote clamps note names but not plain digits, so `hikey=200` is brought down to 127
    // here.
    z.keyLo = std::clamp (lo, 0, 127);
    z.keyHi = std::clamp (hi, 0, 127);
    z.velLo = std::clamp (intOr (r, "lovel", 0), 0, 127);
    z.velHi = std::clamp (intOr (r, "hivel", 127), 0, 127);
    z.rootKey = root;
    z.coarse = intOr (r, "transpose", 0);
    z.fine = intOr (r, "tune", 0);
    z.limitTuning();
    // The opcode is a gain and the field an attenuation, hence the sign change: `volume=-6` gives
    // 6.
    if (const auto* v = find (r, "volume")) z.atten = -floatOf (*v);
    if (const auto* v = find (r, "pan")) z.pan = std::clamp (floatOf (*v) / 100.0f, -1.0f, 1.0f);
    z.exclusiveClass = intOr (r, "group", 0);
    bool loopSet = false;
    z.sampleMode = loopModeOf (r, loopSet);
    if (const auto* v = find (r, "trigger")) z.releaseMode = v->toLowerCase() == "release";
    if (const auto* v = find (r, "ampeg_attack")) z.attack = std::max (0.001f, floatOf (*v));
    if (const auto* v = find (r, "ampeg_hold")) z.hold = std::max (0.0f, floatOf (*v));
    if (const auto* v = find (r, "ampeg_decay")) z.decay = std::max (0.0f, floatOf (*v));
    if (const auto* v = find (r, "ampeg_sustain"))
    {
        const float s = std::clamp (floatOf (*v), 0.0f, 100.0f);
        // Converts a percentage to decibels of attenuation: 100 gives 0 and 50 gives about 6. The
        // logarithm has no finite value at 0, so levels up to 0.01 percent become 100, which
        // ZoneEnvelope::start treats as silence.
        z.sustain = s > 0.01f ? std::max (0.0f, -20.0f * std::log10 (s / 100.0f)) : 100.0f;
    }
    if (const auto* v = find (r, "ampeg_release")) z.release = std::max (0.001f, floatOf (*v));
    return z;
}

bool SfzImporter::importSFZ (SamplerEngine& layer, const juce::File& sfz, juce::String* error)
{
    auto refuse = [error] (const juce::String& reason) { return refuseWith (error, reason); };
    if (sfz == juce::File() || ! sfz.existsAsFile())
        return refuse ("The file does not exist");
    // The size is checked before loading, so an oversized file is never read into memory.
    if (sfz.getSize() > maxFileBytes)
        return refuse ("The file is larger than " + juce::String (maxFileBytes) + " bytes");
    const auto parsed = SfzParser::parse (sfz.loadFileAsString());
    if (parsed.regions.empty())
        return refuse ("The file has no region");

    const auto sfzFolder = sfz.getParentDirectory();
    auto sampleFolder = sfzFolder;
    // A `default_path` that is not an existing folder is ignored, and samples are then looked for
    // beside the SFZ file.
    if (parsed.defaultPath.isNotEmpty())
        if (const auto d = sfzFolder.getChildFile (parsed.defaultPath.replaceCharacter ('\\', '/')); d.isDirectory())
            sampleFolder = d;
    NameIndex index (sfzFolder);

    SamplerLayerContent content;
    std::vector<std::pair<CacheKey, int>> imported;
    juce::String firstProblem;   // the first sample that could not be used, and why
    for (const auto& region : parsed.regions)
    {
        const auto* sampleOpcode = find (region, "sample");
        if (sampleOpcode == nullptr || sampleOpcode->isEmpty())
            continue;
        const auto relative = sampleOpcode->replaceCharacter ('\\', '/');
        // The path is tried below the default folder, then below the SFZ folder. Last comes the
        // bare file name, so `..\Samples\A.wav` is searched for as `A.wav`; only this step makes
        // the index scan the disk.
        auto file = sampleFolder.getChildFile (relative);
        if (! file.existsAsFile())
            file = sfzFolder.getChildFile (relative);
        if (! file.existsAsFile())
            file = index.find (relative.fromLastOccurrenceOf ("/", false, false));
        if (file == juce::File() || ! file.existsAsFile())
        {
            if (firstProblem.isEmpty())
                firstProblem = "the sample " + *sampleOpcode + " is missing";
            continue;
        }

        SF2Zone zone = zoneFromRegion (region);
        bool loopSet = false;
        // zoneFromRegion keeps only the mode, so the flag telling whether to write a loop into the
        // sample is worked out again here.
        loopModeOf (region, loopSet);
        const int loopStartValue = intOr (region, "loop_start", 0);
        const int loopEndValue = intOr (region, "loop_end", 0);
        const CacheKey key { file.getFullPathName(), loopStartValue, loopEndValue, zone.sampleMode };

        int sampleIndex = -1;
        for (const auto& [k, i] : imported)
            if (k == key) { sampleIndex = i; break; }
        if (sampleIndex < 0)
        {
            juce::String why;
            sampleIndex = content.importSampleFile (layer.formats, file, &why);
            if (sampleIndex < 0)
            {
                if (firstProblem.isEmpty())
                    firstProblem = "the sample " + file.getFullPathName() + " cannot be read (" + why + ")";
                continue;
            }
            // Runs only when the sample is first imported under this key; later regions with an
            // equal key share the result. Without loop points the loop spans the whole sample.
            if (loopSet)
            {
                auto& s = content.samples[(size_t) sampleIndex];
                const int F = s.audio.getNumSamples();
                int ls = 0, le = F;
                if (find (region, "loop_start") != nullptr || find (region, "loop_end") != nullptr)
                {
                    // Keeps the loop inside the audio and at least one frame long. With 1000
                    // frames, `loop_start=5000` becomes 998, and `loop_end=400`, now before the
                    // start, becomes 999. An end of 0 or less means the end of the sample.
                    ls = std::clamp (loopStartValue, 0, std::max (F - 2, 0));
                    le = std::min (loopEndValue > 0 ? loopEndValue : F, F);
                    if (le <= ls) le = ls + 1;
                }
                s.loopStart = ls;
                s.loopEnd = le;
                s.hasLoop = true;
                content.rebakeLoop (s);
            }
            imported.emplace_back (key, sampleIndex);
        }
        zone.sampleIndex = sampleIndex;
        content.zones.push_back (zone);
    }
    if (content.zones.empty())
        return refuse ("No region has a sample that can be played" + (firstProblem.isNotEmpty() ? ": " + firstProblem : juce::String()));
    content.install (layer, sfz.getFileNameWithoutExtension());
    return true;
}
