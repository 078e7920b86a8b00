#include "instrument/operations/PhysicalStrip.h"
#include "instrument/PhysicalSide.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/ModeleCouche.h"

namespace
{
int clampLayer (int n) { return juce::jlimit (0, 3, n); }

/** The engine a stored model plays (null for none: -1). */
PhysiqueEngine* engineOf (const PhysicalSide& physical, int storedModel)
{
    const int m = modeleJoue (storedModel);
    return m < 0 ? nullptr : &physical.physiqueEngines[(size_t) m];
}

bool modelOn (const PhysicalSide& physical, int storedModel)
{
    const auto* engine = engineOf (physical, storedModel);
    return engine != nullptr && engine->params.get (PhysIdx::enabled) > 0.5f;
}
} // namespace

namespace PhysicalStrip
{
void editPhysicalLayer (OndavellProcessor& processor, int n)
{
    const PhysicalSide physical (processor);
    n = clampLayer (n);
    physical.physEditLayer = n;
    physical.modelShown = physical.layerPhysModel[(size_t) n].load();
}

bool isPhysicalLayerOn (OndavellProcessor& processor, int n)
{
    const PhysicalSide physical (processor);
    return modelOn (physical, physical.layerPhysModel[(size_t) clampLayer (n)].load());
}

void setPhysicalLayerModel (OndavellProcessor& processor, int m)
{
    const PhysicalSide physical (processor);
    if (m < -1 || m >= MoteursPhysiques::nombre)
        return;
    auto& models = physical.layerPhysModel;
    const int e = clampLayer (physical.physEditLayer.load());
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
        physical.modelShown = m;
    }
    else if (modelOn (physical, m))
    {
        // Another layer already plays the model and it sounds: edit that layer, change nothing.
        physical.physEditLayer = o;
        physical.modelShown = models[(size_t) o].load();
    }
    else
    {
        // The two layers exchange models; the model handed over is switched off (a layer
        // without a model has no engine to switch off).
        if (auto* engine = engineOf (physical, c))
            engine->params.set (PhysIdx::enabled, 0.0f);
        models[(size_t) o] = c;
        models[(size_t) e] = m;
        physical.modelShown = m;
    }
}
} // namespace PhysicalStrip
