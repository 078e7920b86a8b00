#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

/** The delivered sounds' covers and preview takes, drawn and written by the generator.
    Thread: the tool's main thread. */
namespace DeliveredArtwork
{
/** A 512 x 512 cover: a field in the category's colour (its shade moved by the name), the
    preview's loudness drawn as rings around the centre, the name and category below. */
juce::Image cover (const juce::String& name, const juce::String& category, const juce::AudioBuffer<float>& preview);

/** Writes the preview take of a kind ("chords", "melody", "figure", "bass", "drums"; anything else plays
    chords) as a standard MIDI file at 120 BPM, notes on MPE member channels with pressure and a
    bend where a player would use them; every velocity and pressure value times `touch`, within 1..127 and 0..127. */
bool writeTake (const juce::String& kind, const juce::File& file, double touch = 1.0);
} // namespace DeliveredArtwork
