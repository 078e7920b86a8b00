#pragma once
#include <juce_core/juce_core.h>
#include <memory>

/** The pack file (".ovakpack"): one whole-instrument preset with the files it uses (its sampler
    layers' samples, its synth layers' noise recordings, its demo takes, its artwork and its
    metadata sidecar without the user's own fields) in one ZIP archive, padded to 8 bytes and
    enciphered whole with Blowfish (ECB, little-endian words).

    Static operations that keep nothing between calls; each call has its own temporary folder.
    Thread: message or worker (file I/O, allocates). */
namespace OvakpackFormat
{
/** Largest pack file read or written. */
constexpr juce::int64 tailleMaximalePaquet = (juce::int64) 512 * 1024 * 1024;
/** Most entries in a pack's archive. */
constexpr int entreesMaximales = 4096;
/** Most bytes a pack's entries may hold once unpacked, all entries together. */
constexpr juce::int64 tailleDeplieeMaximale = (juce::int64) 1024 * 1024 * 1024;
/** Samples deflate to little less than their size; a pack may unfold to this many times its own
    size, and at least to tailleDeplieePlancher. */
constexpr juce::int64 rapportDepliageMaximal = 32;
constexpr juce::int64 tailleDeplieePlancher = (juce::int64) 64 * 1024 * 1024;

/** The most bytes a pack file of `packBytes` may unfold into: its size times
    rapportDepliageMaximal, at least tailleDeplieePlancher, at most tailleDeplieeMaximale. */
juce::int64 tailleDepliee (juce::int64 packBytes);

/** Writes a pack of the preset file (with its sidecar ".pmeta" and its artwork in "Images" beside
    it) to outFile, through a temporary file beside outFile that is moved into place, so a failure
    leaves an older outFile whole. Each sampler layer is packed as the layer reader reads it: every
    sample it plays (a SoundFont's included) as a WAV file under "samples/", the layer written
    again pointing at them and naming no SoundFont, so the pack plays without the bank; each zone
    of a bank keeps what shapes its sound (envelopes, filter, LFOs, modulators, its half of a
    stereo pair), so the pack plays as the bank did. False when
    the preset is not a readable `OndavellPreset` document or nothing could be written. Sets `ovakpackIncomplete` = 1 in the packed document
    when a SoundFont, an imported zone sample, a noise recording or a take is missing or cannot be
    packed. */
bool exportPresetFile (const juce::File& presetFile, const juce::File& outFile);

/** Reads a pack: stores its samples and takes in the pack's folder (`Produits::dossierSamplesDuPaquet`
    in "Paquets" of the data folder, takes in its "takes"), its noise recordings in "Noises", copies
    "preset.xml", the artwork and "fiche.pmeta" into the pack's folder, which is returned as
    unpackFolder, and returns the preset document pointing at the stored files. Only the last
    component of each zone and take path counts, looked for in the pack; take paths that name no
    file of the pack are removed. Null, with unpackFolder unchanged and nothing stored, for a file
    that is missing, too large, of the wrong key, damaged, without an `OndavellPreset`
    "preset.xml", or whose archive names a path outside itself or is too large unpacked
    (tailleDepliee); then `reason`, when given, names the entry and the rule. No entry is ever
    written past its declared size. The temporary unpack folder is always deleted. */
std::unique_ptr<juce::XmlElement> importPresetFile (const juce::File& packFile, juce::File& unpackFolder,
                                                    juce::String* reason = nullptr);

namespace detail
{
/** Pads the block to a multiple of 8 (n bytes of value n, n = 1..8) and enciphers it in place. */
void encryptInPlace (juce::MemoryBlock& block);

/** The same with a given key (any length Blowfish takes). */
void encryptInPlace (juce::MemoryBlock& block, const juce::MemoryBlock& key);

/** Deciphers a block whose length is a non-zero multiple of 8 and removes a padding of 1..8
    bytes; false (block unchanged) for any other length. */
bool decryptInPlace (juce::MemoryBlock& block);

/** The 27-byte key: the `packKey` setting (54 hex digits) when it is well formed, else the
    project's fixed key. Built afresh on every call; never logged, printed or packed. */
juce::MemoryBlock cipherKey();
}
}
