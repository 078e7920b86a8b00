#pragma once
#include <juce_dsp/juce_dsp.h>

/** The one loader queue that every convolution engine of the process shares (the convolution
    reverb's and the linear-phase equaliser's). Without it each juce::dsp::Convolution starts a
    background thread of its own. Engines take it through SharedConvolutionQueue::Ref, which keeps
    it alive while any engine exists. Thread: message (engines are built and freed there). */
struct SharedConvolutionQueue
{
    juce::dsp::ConvolutionMessageQueue queue;

    using Ref = juce::SharedResourcePointer<SharedConvolutionQueue>;
};
