/*
 * Edits the first synth layer's parameters in place; whatever is not assigned here, the envelope
 * included, keeps the value it had before the call.
 */
#include "tools/render/ComparePatches.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"

void ComparePatches::twoSaws (OndavellProcessor& processor)
{
    const SoundEngines engines (processor);
    auto& p = engines.synthLayers[0].params;
    p.waveform = 0;            // saw
    p.osc2Enabled = true;
    p.osc2Waveform = 0;        // saw
    p.osc2Fine = 7.0f;
    p.osc1Level = 1.0f;
    p.osc2Level = 1.0f;
    p.filterType = 0;          // ladder low-pass
    p.filterReso = 0.6f;
}
