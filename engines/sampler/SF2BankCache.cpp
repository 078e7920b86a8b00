/*
 * Loads SoundFont banks into sampler layers, reusing parses and prebuilt samples held in
 * thread-local state, so no lock guards that state. Inside a Scope, prepare queues a parse copy
 * with one preset's samples; load takes a matching entry, or copies the kept parse, or reads the
 * file. Both load and install put the parser into the layer first, then point the thread's state
 * at the waiting samples and call selectPreset, during which takePrepared can hand them over. The
 * read and install pair does the same without keeping a parse.
 */
#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SamplerEngine.h"
#include <algorithm>
#include <map>

namespace SF2BankCache
{
namespace
{
/** What identifies an unchanged file. */
struct Stamp
{
    juce::int64 size = -1, modified = 0;
    bool operator== (const Stamp& o) const noexcept { return size == o.size && modified == o.modified; }
};

Stamp stampOf (const juce::File& file)
{
    return { file.getSize(), file.getLastModificationTime().toMilliseconds() };
}

/** A load made ready by prepare: its own copy of the parse and the chosen preset's samples. */
struct Prepared
{
    int preset = 0;
    SF2Parser parse;
    std::vector<LoadedSample> samples;
};

struct Kept
{
    Stamp stamp;
    std::shared_ptr<const SF2Parser> parse;
    std::vector<std::unique_ptr<Prepared>> prepared;
};

/** This thread's scopes: their depth and the parses they keep, by path; and the samples that the
    load in progress hands to its layer's selectPreset. */
struct ThreadShare
{
    int depth = 0;
    std::map<juce::String, Kept> byPath;
    // Borrowed pointers, set just around a selectPreset call: the samples belong to a local of
    // load or install, so both must be null again before that local ends.
    const SamplerEngine* installing = nullptr;
    Prepared* install = nullptr;
};

ThreadShare& share()
{
    thread_local ThreadShare s;
    return s;
}

int presetChosen (const SF2Parser& bank, int presetIndex)
{
    // Gives 0 for an empty bank too, so callers check presets.empty() before using the result as
    // an index.
    return presetIndex >= 0 && presetIndex < (int) bank.presets.size() ? presetIndex : 0;
}

/** The parse kept for `path` at `stamp`, parsed now when missing or stale; null outside a scope,
    when the bank cannot be read, or when its parse is not one to keep. */
Kept* keptParse (const juce::File& file, const juce::String& path, const Stamp& stamp)
{
    auto& s = share();
    if (s.depth == 0)
        return nullptr;
    if (const auto kept = s.byPath.find (path); kept != s.byPath.end() && kept->second.stamp == stamp)
        return &kept->second;
    auto fresh = std::make_shared<SF2Parser>();
    // The second stamp catches a file rewritten during the read, whose parse may mix old and new
    // bytes. Sample data held in memory is refused because the copies made from a kept parse would
    // each hold it again.
    if (! fresh->load (file) || ! (fresh->sampleData.isMapped() || fresh->sampleData.size() == 0) || ! (stampOf (file) == stamp))
        return nullptr;
    auto& kept = s.byPath[path];
    // Replacing a stale entry also drops the loads prepared from the old file contents.
    kept = Kept { stamp, std::move (fresh), {} };
    return &kept;
}
} // namespace

Scope::Scope()
{
    ++share().depth;
}

Scope::~Scope()
{
    auto& s = share();
    // Scopes nest by count: with two open, the inner one takes the depth from 2 to 1 and keeps the
    // parses.
    if (--s.depth == 0)
        s.byPath.clear();
}

int sharedCount()
{
    return (int) share().byPath.size();
}

std::vector<LoadedSample> buildPresetSamples (const SF2Parser& bank, int presetIndex)
{
    std::vector<LoadedSample> list;
    if (presetIndex < 0 || (size_t) presetIndex >= bank.presets.size())
        return list;
    const auto& pr = bank.presets[(size_t) presetIndex];
    int maxIndex = -1;
    for (const auto& z : pr.zones) maxIndex = std::max (maxIndex, z.sampleIndex);
    const int headers = (int) bank.samples.size();
    if (maxIndex < 0 || headers <= 0)
        return list;
    // Sized by the highest index used but never past the headers: with a highest index of 9 and 7
    // headers, the list gets 7 entries.
    list.resize ((size_t) std::min (maxIndex, headers - 1) + 1);
    for (const auto& z : pr.zones)
    {
        const int s = z.sampleIndex;
        if (s < 0 || s >= headers || s >= (int) list.size()) continue;
        auto& e = list[(size_t) s];
        // Already filled by an earlier zone: the first zone on a sample decides its loop and root
        // key, later ones change nothing.
        if (e.index == s) continue;
        const auto& h = bank.samples[(size_t) s];
        e.index = s;
        e.name = h.name;
        e.sampleRate = h.sampleRate;
        e.audio = bank.getSampleAudio (s);
        e.hasLoop = (z.sampleMode & 1) != 0;
        e.rootKey = ZoneRoot::of (z, h.originalPitch);
        const int F = e.audio.getNumSamples();
        if (F > 0)
        {
            // Header positions count from the start of the bank's sample data, so the sample's
            // start is taken off, in 64 bits because unsigned values would wrap below zero. Start
            // 1000 with loop 1400 to 1800 and no offsets gives 400 to 800, and a crossfade of min
            // (400 / 4, 256) = 100 frames.
            int64_t ls = (int64_t) h.loopStart - (int64_t) h.start + z.loopStartOffset;
            int64_t le = (int64_t) h.loopEnd - (int64_t) h.start + z.loopEndOffset;
            if (le <= ls) { ls = 0; le = F; }
            e.loopStart = (int32_t) std::clamp<int64_t> (ls, 0, F - 1);
            // Keeps the loop at least one frame long and inside the sample: of 1000 frames, a loop
            // from 1200 to 1500 becomes 999 to 1000.
            e.loopEnd = le <= e.loopStart ? e.loopStart + 1 : (int32_t) std::min<int64_t> (le, F);
            e.xfadeLen = std::min ((e.loopEnd - e.loopStart) / 4, 256);
            e.smpStart = 0;
            e.smpEnd = F;
        }
        // Comes last, as the bake is given the entry with its audio, loop and crossfade length
        // set.
        e.playback = LoopBaker::bake (e);
    }
    return list;
}

void prepare (const juce::File& file, int presetIndex)
{
    const auto path = file.getFullPathName();
    auto* kept = keptParse (file, path, stampOf (file));
    if (kept == nullptr || kept->parse->presets.empty())
        return;
    auto ready = std::make_unique<Prepared>();
    ready->preset = presetChosen (*kept->parse, presetIndex);
    ready->parse = *kept->parse;
    ready->samples = buildPresetSamples (ready->parse, ready->preset);
    // Several loads of one bank can wait here, even for the same preset; each takes one entry.
    kept->prepared.push_back (std::move (ready));
}

bool takePrepared (const SamplerEngine& layer, int presetIndex, std::vector<LoadedSample>& samples)
{
    auto& s = share();
    if (s.installing != &layer || s.install == nullptr || s.install->preset != presetIndex)
        return false;
    samples = std::move (s.install->samples);
    // Cleared once taken, so a second selectPreset during the same load cannot receive the emptied
    // list.
    s.installing = nullptr;
    s.install = nullptr;
    return true;
}

bool read (const juce::File& file, ReadBank& out, juce::String& error)
{
    out = {};
    if (! out.parse.load (file))
    {
        error = out.parse.error;
        return false;
    }
    if (out.parse.presets.empty())
    {
        error = "SF2 contains no presets";
        return false;
    }
    out.samples = buildPresetSamples (out.parse, 0);
    out.path = file.getFullPathName();
    return true;
}

void install (SamplerEngine& layer, ReadBank&& bank)
{
    auto& s = share();
    Prepared ready;
    ready.preset = 0;
    ready.samples = std::move (bank.samples);
    const juce::ScopedLock sl (layer.sampleLock);
    layer.parser = std::move (bank.parse);
    layer.sf2 = bank.path;
    // No preset has index -1, so the old layer zones are not taken for one of the new bank's
    // presets before selectPreset has run.
    layer.preset = -1;
    s.installing = &layer;
    s.install = &ready;
    layer.selectPreset (0);
    // Reset even if selectPreset took nothing, since `ready` ends with this call.
    s.installing = nullptr;
    s.install = nullptr;
}

bool load (SamplerEngine& layer, const juce::File& file, int presetIndex, juce::String& error)
{
    auto& s = share();
    const auto path = file.getFullPathName();
    const auto stamp = stampOf (file);
    SF2Parser own;
    std::unique_ptr<Prepared> ready;
    const auto kept = s.byPath.find (path);
    if (s.depth > 0 && kept != s.byPath.end() && kept->second.stamp == stamp)
    {
        auto& waiting = kept->second.prepared;
        const int chosen = presetChosen (*kept->second.parse, presetIndex);
        // Matched on the preset that will really be chosen: a request for preset 12 in a bank of 5
        // finds the entry prepared for preset 0.
        const auto match = std::find_if (waiting.begin(), waiting.end(), [chosen] (const auto& p) { return p->preset == chosen; });
        if (match != waiting.end())
        {
            ready = std::move (*match);
            waiting.erase (match);
            own = std::move (ready->parse);
        }
        else
            own = *kept->second.parse;
    }
    else
    {
        auto fresh = std::make_shared<SF2Parser>();
        if (! fresh->load (file))
        {
            error = fresh->error;
            return false;
        }
        // Kept only when its sample data stays in the file (a bank read whole is not held twice)
        // and the file did not change while it was read.
        if (s.depth > 0 && (fresh->sampleData.isMapped() || fresh->sampleData.size() == 0) && stampOf (file) == stamp)
        {
            // Copied before the move below gives the parse to the scope.
            own = *fresh;
            s.byPath[path] = { stamp, std::move (fresh), {} };
        }
        else
        {
            own = std::move (*fresh);
        }
    }
    // Checked before the layer is touched, so a failed load leaves its bank as it was.
    if (own.presets.empty())
    {
        error = "SF2 contains no presets";
        return false;
    }
    const int chosen = presetChosen (own, presetIndex);
    {
        const juce::ScopedLock sl (layer.sampleLock);
        layer.parser = std::move (own);
        layer.sf2 = path;
        layer.preset = -1;
    }
    // With nothing prepared both stay null, and takePrepared answers false.
    s.installing = ready != nullptr ? &layer : nullptr;
    s.install = ready.get();
    layer.selectPreset (chosen);
    s.installing = nullptr;
    s.install = nullptr;
    return true;
}
} // namespace SF2BankCache
