/*
 * Turns key presses on the piano roll into changes of the bound clip's notes, of their selection
 * or of the roll's own settings. Note edits made here go through one helper that takes the undo
 * checkpoint, runs the change under the song's lock and then reports it; selecting and copying
 * take the lock themselves and leave no checkpoint. The keys are tested in a fixed order, commands
 * before those that need a selection, and the result tells the caller whether the key was used.
 */
#include "ui/midi/PianoRollKeys.h"
#include "sequencing/SeqNoteEdits.h"
#include "ui/midi/PianoRoll.h"

namespace Seq
{
std::vector<Note> PianoRollKeys::clipboard;

template <typename Change>
bool PianoRollKeys::edit (Change&& change)
{
    roll.song.checkpoint();
    {
        const juce::ScopedLock sl (roll.song.lock);
        change (roll.notes());
    }
    roll.afterEdit();
    return true;
}

bool PianoRollKeys::pressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool cmd = mods.isCommandDown(), shift = mods.isShiftDown();
    const int code = key.getKeyCode();
    const auto lower = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code);
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return edit ([] (auto& ns) { NoteEdits::removeSelected (ns); });
    // Selecting is not an undoable edit here, so onChange is called directly, after the lock is
    // released.
    if (code == juce::KeyPress::escapeKey || (cmd && lower == 'a'))
    {
        {
            const juce::ScopedLock sl (roll.song.lock);
            for (auto& n : roll.notes())
                n.selected = code != juce::KeyPress::escapeKey;
        }
        roll.repaint();
        if (roll.onChange) roll.onChange();
        return true;
    }
    if (cmd)
    {
        switch (lower)
        {
            case 'd': return edit ([this] (auto& ns) { NoteEdits::duplicateSelected (roll.song, ns, roll.grid); });
            case 'u': roll.tighten (1.0); return true;
            case 'c':
            {
                const juce::ScopedLock sl (roll.song.lock);
                clipboard = NoteEdits::copySelected (roll.notes());
                return true;
            }
            case 'v':
                return edit ([this] (auto& ns)
                {
                    // With track index 0 the clip's offset goes to paste; any other track, or an
                    // id no clip has, passes 0.
                    const auto* c = roll.trackIndex == 0 ? roll.song.findClip (roll.clipId) : nullptr;
                    NoteEdits::paste (roll.song, ns, clipboard, c != nullptr ? c->offset : 0.0);
                });
            case '1': roll.setGrid (roll.grid * 0.5); return true;
            case '2': roll.setGrid (roll.grid * 2.0); return true;
            default: return false;
        }
    }
    if (lower == 'b')
    {
        roll.drawButton.setToggleState (! roll.drawButton.getToggleState(), juce::dontSendNotification);
        return true;
    }
    // Without a selection the remaining keys are refused.
    if (! roll.hasSelection())
        return false;
    if (code == '0' || code == juce::KeyPress::numberPad0)
        return edit ([] (auto& ns) { NoteEdits::toggleMute (ns); });
    // At a grid of 0.25 an arrow moves by 0.25 beats or one semitone, with Shift by 4 beats or an
    // octave.
    const double step = shift ? 4.0 : roll.grid;
    const int semis = shift ? 12 : 1;
    if (code == juce::KeyPress::leftKey) return edit ([step] (auto& ns) { NoteEdits::nudgeSelected (ns, -step, 0); });
    if (code == juce::KeyPress::rightKey) return edit ([step] (auto& ns) { NoteEdits::nudgeSelected (ns, step, 0); });
    if (code == juce::KeyPress::upKey) return edit ([semis] (auto& ns) { NoteEdits::nudgeSelected (ns, 0.0, semis); });
    if (code == juce::KeyPress::downKey) return edit ([semis] (auto& ns) { NoteEdits::nudgeSelected (ns, 0.0, -semis); });
    return false;
}
} // namespace Seq
