#include "instrument/operations/PhysicalStrip.h"
#include "instrument/PluginProcessor.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/ModeleCouche.h"

namespace
{
int clampLayer (int n) { return juce::jlimit (0, 3, n); }

/** The engine a stored model plays (null for none: -1). */
PhysiqueEngine* engineOf (OndavellProcessor& p, int storedModel)
{
    const int m = modeleJoue (storedModel);
    return m < 0 ? nullptr : &p.physiqueEngines[(size_t) m];
}

bool modelOn (OndavellProcessor& p, int storedModel)
{
    const auto* engine = engineOf (p, storedModel);
    return engine != nullptr && engine->params.get (PhysIdx::enabled) > 0.5f;
}
} // namespace

namespace PhysicalStrip
{
void editPhysicalLayer (OndavellProcessor& processor, int n)
{
    n = clampLayer (n);
    processor.physEditLayer = n;
    processor.modelShown = processor.layerPhysModel[(size_t) n].load();
}

bool isPhysicalLayerOn (OndavellProcessor& processor, int n)
{
    return modelOn (processor, processor.layerPhysModel[(size_t) clampLayer (n)].load());
}

void setPhysicalLayerModel (OndavellProcessor& processor, int m)
{
    if (m < -1 || m >= MoteursPhysiques::nombre)
        return;
    auto& models = processor.layerPhysModel;
    const int e = clampLayer (processor.physEditLayer.load());
    const int c = models[(size_t) e].load();
    if (m == c)
        return;

    int o = -1;
    for (int i = 0; i < 4 && o < 0; ++i)
        if (models[(size_t) i].load() == m)
            o = i;

    if (o < 0)
    {
        models[(size_t) e] = m;
        processor.modelShown = m;
    }
    else if (modelOn (processor, m))
    {
        // Another layer already plays the model and it sounds: edit that layer, change nothing.
        processor.physEditLayer = o;
        processor.modelShown = models[(size_t) o].load();
    }
    else
    {
        // The two layers exchange models; the model handed over is switched off (a layer
        // without a model has no engine to switch off).
        if (auto* engine = engineOf (processor, c))
            engine->params.set (PhysIdx::enabled, 0.0f);
        models[(size_t) o] = c;
        models[(size_t) e] = m;
        processor.modelShown = m;
    }
}
} // namespace PhysicalStrip
