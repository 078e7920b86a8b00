#pragma once
#include "engines/fm/FmBanque.h"
#include <juce_core/juce_core.h>

class FmEngine;

/** Reader of six-operator SysEx files: a 32-voice bulk dump, a single-voice dump (converted to
    packed form) or a bare 4096-byte bank. Files are only read, never written. */
namespace FmSysex
{
/** The refusal text of a file that holds no usable bank or voice. */
extern const char* const texteRefus;

/** Converts a 155-byte single voice (unpacked fields) into a 128-byte packed voice. Thread: any. */
FmBanque::Voix depuisVoixSimple (const unsigned char* vced) noexcept;

/** Scans `size` bytes for the first qualifying dump (or takes a bare 4096-byte bank).
    On success fills the voices and count of `out` (name untouched) and returns true; on failure
    leaves `out` unchanged. Every read stays inside the given bytes. Thread: any. */
bool lireOctets (const unsigned char* data, size_t size, FmBanque& out) noexcept;

/** Reads a file into `out` (its name = the file's name with extension). Fails with texteRefus
    when the file cannot be read or holds nothing usable; `out` is then unchanged.
    Thread: message or worker (file I/O). */
juce::Result lireFichier (const juce::File& file, FmBanque& out);

/** Loads a file into the engine: replaces its bank, selects and applies voice 0 and switches the
    engine on. On failure the engine is left untouched and the result carries texteRefus.
    Sounding notes, the effect chain and the preset name are not touched. Thread: message. */
juce::Result chargerBanque (FmEngine& engine, const juce::File& file);
} // namespace FmSysex
