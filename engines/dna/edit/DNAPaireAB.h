#pragma once
#include "engines/dna/DNAABPlayer.h"
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include <memory>
#include <vector>

/** The DNA tab's A/B pair: side A the zone's reference recording, side B the string model's
    rendering of the same note, matched in level from the reference's onset, faded out at the end,
    both stereo (a mono reference plays on both channels). Pure functions, no state.
    Thread: any (a worker builds the pair off the message thread); allocates. */
namespace DNAPaireAB
{
/** Samples faded at the end of a note of n samples: 50 ms, or a quarter of a shorter note. */
int longueurFondu (double sampleRate, int n);

/** The note side B renders for zone `zone`: its nominal pitch, the record's velocity, slide 0.5,
    starting at the measured onset, n / sampleRate seconds long, no note-off. */
DNAOfflineRenderer::Note note (const DNAInstrument& instrument, int zone, int n, double sampleRate);

/** Assembles the pair from the reference (1 or more channels) and a mono rendering: B scaled by
    rms(A) / rms(B) from the onset (1 when B is silent), both sides faded out. */
std::shared_ptr<DNAABPlayer::Paire> assembler (const juce::AudioBuffer<float>& reference, double sampleRate,
                                               const std::vector<float>& rendering);

/** Renders side B of zone `zone` with its current record and assembles the pair; null when the
    zone cannot play (no usable record) or the reference is empty. */
std::shared_ptr<DNAABPlayer::Paire> construire (const DNAInstrument& instrument, int zone,
                                                const juce::AudioBuffer<float>& reference, double sampleRate);

/** True when zone `zone` of the instrument has a usable record (it can play). */
bool jouable (const DNAInstrument& instrument, int zone) noexcept;
} // namespace DNAPaireAB
