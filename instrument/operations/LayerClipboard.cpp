/*
 * Turns a layer pair into an XML tree in memory and reads such a tree back over a pair. `copy`
 * only builds the tree; the caller passes it to `hold` to keep it, and gives `paste` the tree from
 * `held` or another one. Writing and reading go through `LayerPair`, which the bundle shares.
 */
#include "instrument/operations/LayerClipboard.h"
#include "core/xml/XmlLecture.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "instrument/operations/LayerPair.h"

namespace LayerClipboard
{
std::unique_ptr<juce::XmlElement> copy (OndavellProcessor& p, int n)
{
    if (n < 0 || n > 3)
        return {};
    auto root = std::make_unique<juce::XmlElement> ("OndavellLayerClipboard");
    root->setAttribute ("i", n);
    SamplerLayerXml::writeLayerXml (root->createNewChildElement ("Layer"), SoundEngines (p).samplerLayers[(size_t) n]);
    LayerPair::writeSynth (*root, p, n);
    LayerPair::writeMixer (*root->createNewChildElement ("Mixer"), p, n, "layer");
    return root;
}

const juce::XmlElement* held (OndavellProcessor& p)
{
    // The processor keeps ownership, so the pointer is good only until `hold` replaces the tree.
    const auto& tree = EditingSide (p).layerClipboard;
    return tree != nullptr && tree->hasTagName ("OndavellLayerClipboard") ? tree.get() : nullptr;
}

void hold (OndavellProcessor& p, std::unique_ptr<juce::XmlElement> tree)
{
    if (tree != nullptr)
        EditingSide (p).layerClipboard = std::move (tree);
}

bool paste (OndavellProcessor& p, const juce::XmlElement* tree, int n)
{
    if (tree == nullptr || n < 0 || n > 3)
        return false;
    const auto* layer = XmlLecture::firstChild (*tree, "Layer");
    LayerPair::Parts parts;
    parts.synth = XmlLecture::firstChild (*tree, "Moog");
    parts.mixer = XmlLecture::firstChild (*tree, "Mixer");
    // Must equal the prefix `copy` writes with, or the sampler half would be read as absent and
    // fall back to defaults.
    parts.samplerPrefix = "layer";
    // All three are checked before `readPair`, which starts by emptying the layer.
    if (layer == nullptr || parts.synth == nullptr || parts.mixer == nullptr)
        return false;
    LayerPair::readPair (p, n, *layer, parts);
    return true;
}
} // namespace LayerClipboard
