#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The host state blob: the whole-instrument document wrapped for the application shell, which
    keeps it between runs (base-64, settings key "filterState").

    | bytes     | content                                                               |
    | 0..3      | "VC2!"                                                                |
    | 4..7      | L = blob size - 9, unsigned 32-bit little-endian                      |
    | 8..8+L-1  | the document `OndavellPreset` named "Preset", single-line UTF-8 text  |
    |           | with its XML declaration; root attribute `presetFacade` when the      |
    |           | processor shows a preset file                                         |
    | 8+L       | a zero byte                                                           |

    Thread: message (the shell saves at quit and restores before the processor is attached to the
    audio device, so the restore applies at once, without a fade). Both allocate. */
namespace HostState
{
/** Replaces the content of `destination` with the processor's blob. */
void save (const OndavellProcessor& processor, juce::MemoryBlock& destination);

/** Restores a blob of `size` bytes. Silent and without effect on a block of 8 bytes or less, a
    wrong magic, a length field of zero or less (read signed) or text that is not XML; a length
    beyond the data reads what is there. A root other than `OndavellPreset` changes no engine but
    still sets `presetFacade` when it names one. True when a whole-instrument document was applied
    (which also counts as the first start's check, see OndavellProcessor::soundbankChecked) and,
    unless the state was stored before the front panel's first pick (`facadeStarted="0"`, written
    by save for the application's processor, OndavellProcessor::writesSettings, when no sound was
    picked yet), as that first pick. */
bool restore (OndavellProcessor& processor, const void* data, int size);

/** Whether a blob of `size` bytes holds a whole-instrument state that restore would apply; when
    not, the reason in English ("The state is cut off: 5120 bytes announced, 2560 present"). Reads
    the document as restore does, changes nothing. */
juce::Result check (const void* data, int size);

/** The preset file given at start-up: read with PresetFile::lire, its macro assignments loaded and
    its document applied at once; `presetFacade` becomes the file's absolute path and the first
    start's check counts as done. False with `reason` when the file cannot be read, leaving the
    processor as it was. Thread: message, before the audio starts. */
bool loadAtStart (OndavellProcessor& processor, const juce::File& file, juce::String& reason);

/** A path as the framework resolves it: a leading `~` is the home folder, a relative path is
    taken from the working folder, a trailing separator is dropped. */
juce::String absolutePath (const juce::String& path);
} // namespace HostState
