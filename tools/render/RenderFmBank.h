#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** ondavell-render's FM bank options: --fm plays the FM engine alone (the synth and sampler
    layers off), --syx FILE [--syx-bank N] loads a bank of the file, --voice N plays one of its
    voices. Thread: the render's main thread. */
namespace RenderFmBank
{
/** True for an option this part reads. */
bool isOwnOption (const juce::String& name);
/** Applies the options; false with `error` on a refusal (a voice or bank out of range, a file
    not read, --syx or --voice without --fm). Prints the voice that plays. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
}
