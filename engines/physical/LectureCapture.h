#pragma once

#include "engines/physical/AnalyseCapture.h"
#include <juce_core/juce_core.h>
#include <atomic>

namespace Physique
{
/** Reads at most the first 20 seconds of `file` as the mean of its channels and analyses them
    with analyserCapture, the name being the file's name without extension. Any format JUCE's
    basic formats open is read; a header's length is held to what the file's bytes can carry and
    rates above 768 kHz are refused. Running out of memory is a refusal, never an exception.
    Returns the result (ok, or a refusal with its message); shows nothing. Thread: any, one
    worker at a time per file is enough (nothing is shared). `progres`, when given, rises from 0
    to 1 as the file is read (0.9 when the analysis starts). */
ResultatCapture lireCapture (const juce::File& file, std::atomic<float>* progres = nullptr);

/** The text of the "CAPTURE" alert for a refusal: the file's full name, ": " and the message. */
juce::String texteRefusCapture (const juce::File& file, const std::string& message);

/** True for the recordings the wells, the chooser and drops accept: .wav, .aif, .aiff and .flac,
    in any letter case. */
bool estSon (const juce::File& file);
} // namespace Physique
