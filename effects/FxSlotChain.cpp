#include "effects/FxSlotChain.h"

FxSlotChain::FxSlotChain() = default;
FxSlotChain::~FxSlotChain() = default;

void FxSlotChain::prepare (double sr, int bs)
{
    sampleRate = sr > 0.0 ? sr : 44100.0;
    maxBlock = bs;
}

void FxSlotChain::processBlock (juce::AudioBuffer<float>&) {}

int FxSlotChain::latence() const noexcept { return 0; }
