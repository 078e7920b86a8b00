#pragma once
#include "engines/fm/FmBanque.h"
#include <juce_core/juce_core.h>

class FmEngine;

/** Reader of six-operator SysEx files: 32-voice bulk dumps (one or several joined), a single-voice
    dump (converted to packed form) or bare packed banks (one or several joined). A file of several
    banks is read one bank at a time. Files are only read, never written. */
namespace FmSysex
{
/** The refusal text of a file that holds no usable bank or voice. */
extern const char* const texteRefus;

/** Converts a 155-byte single voice (unpacked fields) into a 128-byte packed voice. Thread: any. */
FmBanque::Voix depuisVoixSimple (const unsigned char* vced) noexcept;

/** The number of banks `size` bytes hold (0 when none): one for a single voice, one per joined
    32-voice bulk dump, or one per 4096 bytes of bare packed voices (the last one may be shorter,
    any whole number of 128-byte voices from 4096 bytes on). Thread: any. */
int compterBanques (const unsigned char* data, size_t size) noexcept;

/** Scans `size` bytes for the first qualifying dump (or takes bare packed voices) and reads bank
    `banque` (0 = the first) of those compterBanques counts. On success fills the voices, count and
    place in the file of `out` (name untouched) and returns true; on failure (no such bank) leaves
    `out` unchanged. Every read stays inside the given bytes. Thread: any. */
bool lireOctets (const unsigned char* data, size_t size, FmBanque& out, int banque = 0) noexcept;

/** Reads bank `banque` of a file into `out` (its name = the file's name with extension). Fails
    with texteRefus when the file cannot be read or holds no such bank; `out` is then unchanged.
    Thread: message or worker (file I/O). */
juce::Result lireFichier (const juce::File& file, FmBanque& out, int banque = 0);

/** Loads bank `banque` of a file into the engine: replaces its bank, selects and applies voice 0
    and switches the engine on. The engine's bank then tells how many banks the file holds, so
    the others can be offered. On failure the engine is left untouched and the result carries
    texteRefus. Sounding notes, the effect chain and the preset name are not touched. Thread: message. */
juce::Result chargerBanque (FmEngine& engine, const juce::File& file, int banque = 0);
} // namespace FmSysex
