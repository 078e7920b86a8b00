#pragma once
#include "sequencing/SeqSong.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Seq
{
class PianoRoll;

/** The piano roll's keys: delete, select all or none, duplicate, quantize, copy and paste, a finer
    or coarser grid, the pencil, mute, and moving or transposing the selected notes. Each edit is
    one undo checkpoint. Thread: message. */
class PianoRollKeys
{
public:
    explicit PianoRollKeys (PianoRoll& owner) : roll (owner) {}

    /** True when the key was one of the roll's. */
    bool pressed (const juce::KeyPress&);

    /** The notes of the last copy, shared by every piano roll. */
    static std::vector<Note> clipboard;

private:
    /** A key edit on the notes: checkpoint, the change under the lock, then the roll's afterEdit. */
    template <typename Change> bool edit (Change&&);

    PianoRoll& roll;
};
} // namespace Seq
