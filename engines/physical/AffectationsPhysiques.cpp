/*
 * Parses a comma-separated list of settings and stores each one as soon as it is checked. An empty
 * list succeeds and changes nothing.
 */
#include "engines/physical/AffectationsPhysiques.h"
#include "engines/physical/PhysiqueParams.h"
#include <cmath>

namespace
{
bool nombre (const juce::String& text, float& out)
{
    const auto t = text.trim();
    // The character set shuts out words such as "nan", and a second "=" as in "ID=1=2".
    if (t.isEmpty() || ! t.containsOnly ("0123456789+-.eE") || ! t.containsAnyOf ("0123456789"))
        return false;
    out = t.getFloatValue();
    // An exponent too large for a float ends up infinite and is refused here.
    return std::isfinite (out);
}
} // namespace

namespace AffectationsPhysiques
{
juce::Result appliquer (PhysiqueParams& params, const juce::String& liste)
{
    for (const auto& item : juce::StringArray::fromTokens (liste, ",", ""))
    {
        const auto id = item.upToFirstOccurrenceOf ("=", false, false).trim();
        const int index = PhysiqueParams::indexDe (id);
        if (index < 0)
            return juce::Result::fail ("unknown physical parameter " + id);
        float v = 0.0f;
        if (! item.contains ("=") || ! nombre (item.fromFirstOccurrenceOf ("=", false, false), v))
            return juce::Result::fail ("physical parameter " + id + " needs a number");
        params.set (index, v);
    }
    return juce::Result::ok();
}
} // namespace AffectationsPhysiques
