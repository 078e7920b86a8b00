/*
 * Carries a Shaper's state between a file and one slot of the master chain. Loading checks the
 * record before it touches the slot, and must happen before the chain builds its effects, since it
 * changes the slot's stored state and not a live effect. Saving happens after the render and asks
 * the live effect itself. Both directions share one parser for the slot and file argument.
 */
#include "tools/render/RenderShaperOptions.h"
#include "tools/render/RenderOptions.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include "effects/FxSlotParams.h"

namespace
{
// 1 << 20 is 1,048,576 bytes; a file of exactly that size is still accepted.
constexpr juce::int64 kMaxStateBytes = 1 << 20;

/** SLOT:FILE with SLOT 1..8; the slot index 0..7 and the file, or false with the error. */
bool parse (const RenderOptions& options, const char* key, FxSlotChain& chain, int& slot, juce::File& file, juce::String& error)
{
    const auto text = options.engine[key];
    const auto number = text.upToFirstOccurrenceOf (":", false, false).trim();
    // The split is at the first colon, so the path may hold more of them: "3:C:\a.bin" gives slot
    // text "3" and path "C:\a.bin".
    const auto path = text.fromFirstOccurrenceOf (":", false, false);
    // The user counts from 1 and the array from 0: "3" becomes index 2, and "0" becomes -1, which
    // the next test refuses before the index is used.
    slot = number.getIntValue() - 1;
    if (! text.contains (":") || number.isEmpty() || ! number.containsOnly ("0123456789") || slot < 0 || slot > 7
        || path.isEmpty())
    {
        error = "--" + juce::String (key) + " takes SLOT:FILE with SLOT 1..8";
        return false;
    }
    if (chain.slots[(size_t) slot].type.load() != 35)
    {
        error = "--" + juce::String (key) + ": master slot " + number + " is not a BS Shaper (type 35)";
        return false;
    }
    file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    return true;
}
} // namespace

juce::String RenderShaperOptions::usage()
{
    return "  --shaper-state SLOT:FILE       load a Shaper state record into master slot SLOT (1..8, type 35)\n"
           "  --save-shaper-state SLOT:FILE  write that slot's Shaper state after the render\n";
}

bool RenderShaperOptions::isOwnOption (const juce::String& name)
{
    return name == "shaper-state" || name == "save-shaper-state";
}

bool RenderShaperOptions::apply (const RenderOptions& options, FxSlotChain& chain, juce::String& error)
{
    if (! options.engine.containsKey ("shaper-state"))
        return true;
    int slot = 0;
    juce::File file;
    if (! parse (options, "shaper-state", chain, slot, file, error))
        return false;
    const auto refuse = [&] (const juce::String& why)
    {
        error = "--shaper-state: cannot read " + file.getFullPathName() + ": " + why;
        return false;
    };
    if (! file.existsAsFile())
        return refuse ("the file does not exist");
    // The size is tested before the read, so an oversized file is not loaded into memory.
    if (file.getSize() > kMaxStateBytes)
        return refuse ("the file is larger than " + juce::String (kMaxStateBytes) + " bytes");
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return refuse ("the file cannot be read");
    // The record's version and length, as the Shaper reads them.
    const int version = bytes.getSize() >= 4 ? (int) juce::ByteOrder::littleEndianInt (bytes.getData()) : -1;
    const int needed = version >= 0 ? qel::ShaperChunk::minimumSize (version) : 0;
    if (needed == 0)
        return refuse ("not a Shaper state record (versions 5 to 14 are read)");
    // The size is a lower bound, so a longer record passes.
    if ((int) bytes.getSize() < needed)
        return refuse ("the record is cut off (" + juce::String ((int) bytes.getSize()) + " bytes, a version "
                       + juce::String (version) + " record holds at least " + juce::String (needed) + ")");
    auto& s = chain.slots[(size_t) slot];
    s.bsState = bytes;
    // The bytes go in before the counter moves, so the new generation number does not stand for
    // the old bytes. The load and the store are two steps, which relies on a single writing
    // thread.
    s.bsStateGeneration.store (s.bsStateGeneration.load() + 1);
    return true;
}

bool RenderShaperOptions::save (const RenderOptions& options, FxSlotChain& chain, juce::String& error)
{
    if (! options.engine.containsKey ("save-shaper-state"))
        return true;
    int slot = 0;
    juce::File file;
    if (! parse (options, "save-shaper-state", chain, slot, file, error))
        return false;
    auto* live = chain.slots[(size_t) slot].bsEffect.load();
    // The parser checked the slot's type setting, but the effect object is separate: it may be
    // absent or of another kind.
    if (live == nullptr || live->kind() != BeatSlotsFx::Shaper)
    {
        error = "--save-shaper-state: master slot " + juce::String (slot + 1) + " holds no Shaper";
        return false;
    }
    const auto state = live->getState();
    // The state goes to a temporary file that then replaces the target, so a failed write leaves
    // an existing target file in place.
    juce::TemporaryFile temp (file);
    if (! temp.getFile().replaceWithData (state.getData(), state.getSize()) || ! temp.overwriteTargetFileWithTemporary())
    {
        error = "--save-shaper-state: cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}
