#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class OndavellProcessor;

/** The layer clipboard's tree, held in memory only (OndavellProcessor::layerClipboard):
    root `OndavellLayerClipboard` with attribute `i` (the copied index, for reading only), then
    `Layer` (the sampler layer as SamplerLayerXml writes it), `Moog` (the synth layer's parameters,
    `engineName` and chain) and `Mixer` (the twenty mixer values "layerVolume" ... "moogVelHi").
    Thread: message. Allocates; a paste does file I/O. */
namespace LayerClipboard
{
/** The tree of pair n (0..3); null for another index. */
std::unique_ptr<juce::XmlElement> copy (OndavellProcessor& p, int n);

/** The processor's clipboard tree; null while nothing has been copied. */
const juce::XmlElement* held (OndavellProcessor& p);
/** Replaces the processor's clipboard tree by `tree` (the previous one is dropped); a null tree
    changes nothing. */
void hold (OndavellProcessor& p, std::unique_ptr<juce::XmlElement> tree);

/** Pastes a tree over pair n: false, with nothing changed, when the tree is null or lacks one of
    `Layer`, `Moog` or `Mixer` (tags compared without regard to case), or n is outside 0..3.
    Otherwise as LayerPair::readPair, every absent mixer attribute taking its default; the copied
    index plays no part. */
bool paste (OndavellProcessor& p, const juce::XmlElement* tree, int n);
} // namespace LayerClipboard
