#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/SamplerEngine.h"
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

struct Kept
{
    Stamp stamp;
    std::shared_ptr<const SF2Parser> parse;
};

/** This thread's scopes: their depth and the parses they keep, by path. */
struct ThreadShare
{
    int depth = 0;
    std::map<juce::String, Kept> byPath;
};

ThreadShare& share()
{
    thread_local ThreadShare s;
    return s;
}
} // namespace

Scope::Scope()
{
    ++share().depth;
}

Scope::~Scope()
{
    auto& s = share();
    if (--s.depth == 0)
        s.byPath.clear();
}

int sharedCount()
{
    return (int) share().byPath.size();
}

bool load (SamplerEngine& layer, const juce::File& file, int presetIndex, juce::String& error)
{
    auto& s = share();
    const auto path = file.getFullPathName();
    const auto stamp = stampOf (file);
    SF2Parser own;
    const auto kept = s.byPath.find (path);
    if (s.depth > 0 && kept != s.byPath.end() && kept->second.stamp == stamp)
    {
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
            own = *fresh;
            s.byPath[path] = { stamp, std::move (fresh) };
        }
        else
        {
            own = std::move (*fresh);
        }
    }
    if (own.presets.empty())
    {
        error = "SF2 contains no presets";
        return false;
    }
    const int count = (int) own.presets.size();
    {
        const juce::ScopedLock sl (layer.sampleLock);
        layer.parser = std::move (own);
        layer.sf2 = path;
        layer.preset = -1;
    }
    layer.selectPreset (presetIndex >= 0 && presetIndex < count ? presetIndex : 0);
    return true;
}
} // namespace SF2BankCache
