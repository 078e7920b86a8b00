#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The small interface that every voice of a MonoLegatoSynth implements beside the framework's
    MPE voice class: the allocator moves a sounding voice to another note through it and asks a
    voice how loud it is, without knowing the voice's type. */
class LegatoVoice
{
public:
    virtual ~LegatoVoice() = default;

    /** Makes the sounding voice play `note` without a new attack: the voice takes the note as its
        current note and moves its pitch there (gliding when its own settings ask for it); its
        envelope, playback position and choice of sound stay as they are. Thread: audio. */
    virtual void retargetLegato (juce::MPENote note) = 0;

    /** The voice's present output level as a linear gain (0 = silent). Voices report 0 from
        their note start until they have rendered. Thread: audio. */
    virtual float getCurrentAmplitude() const = 0;
};
