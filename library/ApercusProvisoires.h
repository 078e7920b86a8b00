#pragma once
#include <juce_core/juce_core.h>

/** STAND-IN, to be replaced: the preview WAV naming of the demo takes lives with the takes
    (PresetPreviewRenderer::previewWavFileFor in library/DemoTakes). Until that code is on this
    branch, the edit of a preset finds the previews it renames through this one function, which
    follows the same rule: folder "WAV_Preview" of the product's documents folder, preset name +
    "_take" + N + "_preview.wav" with N = slot + 1. Unlike previewWavFileFor it creates nothing.
    Thread: any. */
namespace ApercusProvisoires
{
/** The preview file of take `slot` (0..4) of the preset; empty when the preset's name is not a
    plain file name. */
juce::File previewWavFileFor (const juce::File& presetFile, int slot);
} // namespace ApercusProvisoires
