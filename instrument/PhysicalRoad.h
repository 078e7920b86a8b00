#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

class AudioRoad;
class OndavellProcessor;
class PhysiqueEngine;

/** The physical layers' stretch of the audio road. Each block it binds every physical layer to
    the engine of its model (the processor's layerPhysModel, through modeleJoue): a layer whose
    model an earlier layer plays, or that plays nothing, gets no engine, and an engine no layer
    plays any longer is silenced. Then each bound engine renders once, under the first layer that
    plays it, into the road's physical work buffer and through the road's part frame with that
    layer's mixer values (level, pan, mute, solo, meter 9 + layer). Owns the binding.
    Thread: audio, except construction. */
class PhysicalRoad
{
public:
    explicit PhysicalRoad (OndavellProcessor& owner) noexcept : processor (owner) {}

    /** This block's binding. */
    void bind() noexcept;
    /** The engine physical layer `layer` (0..3) plays in this block; null when none. */
    PhysiqueEngine* engine (size_t layer) const noexcept { return engines[layer]; }
    /** Whether layer `layer` sounds in this block: bound, switched on and prepared. */
    bool plays (size_t layer) const noexcept;
    /** The model layer `layer` was bound to by the last binding (-1: none). Thread: any. */
    int boundModel (int layer) const noexcept { return boundPhysModel[(size_t) layer]; }

    /** The bound engines' blocks, each through `road`'s part frame into `out`. */
    void render (AudioRoad& road, juce::AudioBuffer<float>& out, juce::MidiBuffer& midi, int n, bool anySolo,
                 int alignmentTarget) noexcept;

private:
    OndavellProcessor& processor;
    /** The model each layer was bound to in the previous block (-1: none). */
    std::array<int, 4> boundPhysModel { 0, 1, 2, 3 };
    std::array<PhysiqueEngine*, 4> engines {};

    JUCE_DECLARE_NON_COPYABLE (PhysicalRoad)
};
