#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>

/** The step-sequencer store the processor keeps: built and cleared, prepared with the processor,
    but nothing plays, shows or saves it (the sequence that plays is the arpeggiator's 32-step note
    sequence). Thread: message. */
class StepSeqEngine
{
public:
    static constexpr int numBanks = 4;
    static constexpr int cellsPerBank = 512;

    StepSeqEngine();

    /** Sets every cell of one bank (0..3) to 0; other indices are ignored. */
    void clearBank (int bank) noexcept;
    /** Takes the sample rate and puts the current step back to -1. */
    void prepare (double rate) noexcept;

    bool running = false, synced = false, recording = false;
    float tempo = 120.0f;
    bool swingOn = false;
    int32_t firstStep = 0, lastStep = 0;
    float stepBeats = 0.25f;
    std::array<bool, 8> rowMuted {}, rowSolo {};
    std::array<juce::String, 8> rowName;
    std::array<std::array<uint8_t, cellsPerBank>, numBanks> banks;
    double sampleRate = 44100.0;
    int currentStep = -1;
    double stepPhase = 0.0;
};
