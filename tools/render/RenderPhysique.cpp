// ondavell-render's physical-engine options: --physical MODEL, --physical-layers A,B,C,D and
// --physical-set ID=VALUE[,...].
#include "tools/render/RenderPhysique.h"
#include "tools/render/RenderOptions.h"
#include "instrument/MixerValues.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/AffectationsPhysiques.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "tools/render/RenderCapture.h"
#include "tools/render/RenderPhysiquePreset.h"

namespace RenderPhysique
{
// Covers the preset and capture options too, since apply runs those parts as steps of its own.
bool isOwnOption (const juce::String& name)
{
    return name == "physical" || name == "physical-layers" || name == "physical-set" || RenderPhysiquePreset::isOwnOption (name)
        || name == "capture" || name == "capture-hard" || name == "capture-object";
}

juce::String usage()
{
    return "  --physical MODEL       play the physical engine MODEL (objects, epiano, sax, piano, flute, brass, guitar)\n"
           "                          alone on physical layer 1, switched on (sampler, synth and FM off)\n"
           "  --physical-layers A,B,C,D  the four physical layers' models (names or none)\n"
           "  --physical-set ID=VALUE[,...]  set parameters of physical layer 1's engine by id (applied last, clamped)\n"
         + RenderPhysiquePreset::usage() + RenderCapture::usage();
}

// The order of the steps matters: layer models, then the single model or preset file, then the
// capture, then --physical-set, and the save last, so that a saved preset holds the values just
// set. A refusal returns at once, and the steps already done stay applied.
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& engine = options.engine;
    const SoundEngines engines (processor);
    const MixerValues mixer (processor);
    const PhysicalSide physicalSide (processor);
    // A preset file alone counts as asking for a physical engine, because the file names its own
    // model.
    const bool physical = engine.containsKey ("physical") || RenderPhysiquePreset::isAsked (options);
    if (engine.containsKey ("physical-layers"))
    {
        const auto items = juce::StringArray::fromTokens (engine["physical-layers"], ",", "");
        if (items.size() != 4)
        {
            error = "--physical-layers takes four models separated by commas";
            return false;
        }
        for (int i = 0; i < 4; ++i)
        {
            const auto name = items[i].trim();
            const int m = name == "none" ? -1 : PhysiqueEngine::modeleDuNom (name);
            // A negative number means both an empty layer and an unknown name, so the name is
            // tested again to tell the two apart.
            if (m < 0 && name != "none")
            {
                error = "unknown physical model " + name;
                return false;
            }
            physicalSide.layerPhysModel[(size_t) i] = m;
        }
    }
    if (physical)
    {
        const auto name = engine["physical"].trim();
        // With only a preset file, m starts at -1 and charger fills in the file's model. With
        // --physical as well, m goes in as the model the file has to match.
        int m = engine.containsKey ("physical") ? PhysiqueEngine::modeleDuNom (name) : -1;
        if (m < 0 && engine.containsKey ("physical"))
        {
            error = "unknown physical model " + name;
            return false;
        }
        // Loading comes before any layer is changed, so a refused preset leaves the mixer and the
        // FM engine as they were.
        if (! RenderPhysiquePreset::charger (options, processor, m, error))
            return false;
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = false;
        }
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
        physicalSide.layerPhysModel[0] = m;
        // Layers 2 to 4 are emptied only when --physical-layers did not choose them, while layer 1
        // takes the single model either way. For example, --physical piano with --physical-layers
        // sax,flute,none,none ends as piano, flute, none, none.
        if (! engine.containsKey ("physical-layers"))
            for (size_t i = 1; i < 4; ++i)
                physicalSide.layerPhysModel[i] = -1;
        // Set after the preset is loaded, so the engine ends switched on whatever the file held.
        engines.physiqueEngines[(size_t) m].params.set (PhysIdx::enabled, 1.0f);
    }
    if (physical || engine.containsKey ("physical-layers"))
    {
        // The editor shows the edited layer's model, as it does after its own choice of a model.
        const int shown = physicalSide.layerPhysModel[(size_t) juce::jlimit (0, 3, physicalSide.physEditLayer.load())].load();
        // An empty edited layer leaves the model shown unchanged, since -1 is no model to show.
        if (shown >= 0)
            physicalSide.modelShown = shown;
    }
    if (! RenderCapture::apply (options, processor, error))
        return false;
    if (engine.containsKey ("physical-set"))
    {
        // Reads the model back from layer 1 instead of using m from above, so the option also
        // works when --physical-layers or an earlier step chose the model.
        const int m = physicalSide.layerPhysModel[0].load();
        if (m < 0)
        {
            error = "--physical-set needs a model on physical layer 1";
            return false;
        }
        // The index is capped at 6, the highest that the preset save accepts as well. The changes
        // go to the engine's own parameters, so any other layer on the same model shares them.
        const auto r = AffectationsPhysiques::appliquer (engines.physiqueEngines[(size_t) juce::jmin (m, 6)].params,
                                                         engine["physical-set"]);
        if (r.failed())
        {
            error = r.getErrorMessage();
            return false;
        }
    }
    return RenderPhysiquePreset::save (options, processor, error);
}
} // namespace RenderPhysique
