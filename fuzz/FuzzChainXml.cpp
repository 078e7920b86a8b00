// Any bytes as an effect chain: text -> guarded parse -> read into a fresh chain. The reader ends,
// stores only finite numbers, keeps the integer modes in their ranges and never holds a saved
// state larger than the text.
#include "fuzz/FuzzXml.h"
#include "engines/common/ChainModulationXml.h"
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <type_traits>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto doc = fuzzXml (data, size);
    if (doc == nullptr)
        return 0;
    FxSlotChain chain;
    chain.setEffectBuilder ([] (int, const FxSlotParams&, double, int) { return std::unique_ptr<FxEffect>(); });
    juce::StringArray problems;
    ChainModulationXml::readFxChain (*doc, chain, 48000.0, 512, &problems);
    for (auto& s : chain.slots)
    {
        FxSlotParams::visitScalars (s, [] (const char* name, const auto& f, auto, auto lo, auto hi) {
            const double v = (double) f.load();
            if (! std::isfinite (v))
                std::abort();
            if (std::string_view (name) != "type" && std::string_view (name) != "bsStateGeneration"
                && std::is_integral_v<decltype (lo)> && (v < (double) lo || v > (double) hi))
                std::abort();
        });
        if (s.bsState.getSize() > size)
            std::abort();
    }
    return 0;
}
