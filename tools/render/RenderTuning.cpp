/*
 * Sets a processor's tuning from a Scala file with an optional root note and frequency, and
 * refuses root options that have nothing to act on. The file is loaded first because a root value
 * not given on the command line is taken from the tuning itself. The tuning is enabled and
 * propagated only after the root values pass their checks.
 */
#include "tools/render/RenderTuning.h"
#include "tools/render/RenderOptions.h"
#include "instrument/PerformanceSide.h"
#include "core/midi/MicrotonalTuning.h"

namespace RenderTuning
{
bool isOwnOption (const juce::String& name)
{
    return name == "scl" || name == "root" || name == "root-hz";
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& engine = options.engine;
    if (engine.containsKey ("scl"))
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["scl"]);
        const PerformanceSide performance (processor);
        auto& t = performance.tuning;
        juce::String why;
        if (! t.loadSclFile (file, &why))
        {
            error = "Could not read the Scala file " + file.getFullPathName() + ": " + why;
            return false;
        }
        const int root = engine.containsKey ("root") ? engine["root"].getIntValue() : t.rootNote;
        const double hz = engine.containsKey ("root-hz") ? engine["root-hz"].getDoubleValue() : (double) t.rootHz;
        // The frequency test is a negated range so that NaN is refused too, since comparisons with
        // NaN are false. Text that does not start with a number reads as 0 and is refused as well.
        if (root < 0 || root > 127 || ! (hz >= 1.0 && hz <= 20000.0))
        {
            error = "--root must be 0..127 and --root-hz 1..20000";
            return false;
        }
        t.setRoot (root, (float) hz);
        t.enabled = true;
        performance.propagateTuning();
    }
    else if ((engine.containsKey ("root") && ! engine.containsKey ("sample")) || engine.containsKey ("root-hz"))
    {
        error = "--root goes with --scl or --sample, --root-hz with --scl";
        return false;
    }
    return true;
}
} // namespace RenderTuning
