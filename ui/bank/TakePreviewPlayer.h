#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <functional>

class EcouteHote;

/** Plays one take preview WAV through the processor's audition player, with itself as the
    sound's owner, and notices within 100 ms when the sound ended or another part of the program
    took the player. Thread: message. */
class TakePreviewPlayer : private juce::Timer
{
public:
    TakePreviewPlayer() = default;
    ~TakePreviewPlayer() override { stop(); }

    /** The audition player (null: nothing plays). */
    EcouteHote* player = nullptr;
    /** Playback started or stopped. */
    std::function<void()> onStateChange;

    /** Stops `wav` when it plays, else plays it (stopping whatever this player played). */
    void togglePlay (const juce::File& wav);
    void stop();
    /** Whether this player's sound is the one the audition player plays now. */
    bool isPlaying() const;
    bool isPlaying (const juce::File& wav) const;
    const juce::File& getFile() const noexcept { return currentFile; }

private:
    void timerCallback() override;
    juce::File currentFile;
    juce::AudioFormatManager formats;
};
