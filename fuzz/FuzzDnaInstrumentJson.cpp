// Any bytes as instrument.json: the load either fails with one message or gives an instrument
// whose per-zone lists line up, with playable records that a string voice can render.
#include "core/json/JsonLecture.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAPluckedStringVoice.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fuzz-dna-instrument");
    juce::var root;
    if (JsonLecture::parse (juce::String::createStringFromData (data, (int) size), root).failed())
        return 0;
    DNAInstrument ins;
    ins.folder = folder;
    ins.document = root;
    juce::String error;
    if (! DNAInstrumentLoader::lire (root, ins, error))
    {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    if (ins.zoneParams.size() != ins.zones.size() || (size_t) ins.zoneStatus.size() != ins.zones.size()
        || ins.residuals.size() != ins.zones.size())
        std::abort();
    static DNAPluckedStringVoice voice;
    static bool prepared = false;
    if (! prepared) { voice.prepare (48000.0); prepared = true; }
    juce::AudioBuffer<float> out (1, 256);
    for (const auto& p : ins.zoneParams)
    {
        if (! p.valid) continue;
        out.clear();
        voice.setParameters (p);
        voice.noteOn (440.0f, 0.8f);
        voice.render (out, 0, 256);
    }
    return 0;
}
