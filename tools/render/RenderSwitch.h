#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

struct RenderOptions;

/** The renderer's smooth-switch run:
    --switch-to FILE --switch-at S   the blocks are rendered on their own thread at real-time pace;
                                     S seconds in, the main thread (as the message thread) switches to
                                     the preset FILE through the smooth switch; prints
                                     "switch gap: N ms" (first silent block to the ramp-up block).
    Thread: the render's main thread. */
namespace RenderSwitch
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when the run asks for --switch-to. */
bool wanted (const RenderOptions& options);

/** The whole run (processor, options, paced render, switch, WAV); the exit code. */
int render (const RenderOptions& options, const juce::MidiMessageSequence& midi, double midiSeconds);
} // namespace RenderSwitch
