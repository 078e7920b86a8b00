/*
 * Pins the traits a host reads from the processor: its name, one second of tail, MIDI in but not
 * out, no input bus, one two-channel output and a single program.
 */
#include "instrument/OwnedProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

TEST (Processor, Identity)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    EXPECT_EQ (p.getName(), juce::String ("Ondavell"));
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 1.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (false, 0)->getName(), juce::String ("Output"));
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getNumPrograms(), 1);
}
