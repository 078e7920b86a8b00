#pragma once
#include <juce_core/juce_core.h>

/** The MIDI library's file list: the song and MIDI files of a folder, the demo-take files the
    takes panel writes there, and the rows shown with or without them. Names that differ only
    in case are two files here and two rows. Thread: message. */
namespace Seq::MidiLibraryFiles
{
/** A name (without extension) holding "_take" (its last occurrence, in any case), one digit
    1..5, then nothing or "_" and digits only: Pad_take1, Pad_TAKE5_12; not Pad_take6,
    Pad_take12, Pad_take1_, Pad_take1b or Pad_take. */
bool isTakeFile (const juce::File&);
/** The folder's .mid, .midi and .ondaseq files (not its sub-folders), sorted by full path
    ignoring case; none when the folder cannot be read. */
juce::Array<juce::File> list (const juce::File& folder);
/** The rows to show: every file, or all but the take files; `takeCount` counts the take files. */
juce::Array<juce::File> visible (const juce::Array<juce::File>& files, bool showTakes, int& takeCount);
/** The take-file toggle's text: "+ N take files", "Hide take files", or empty without any. */
juce::String toggleText (int takeCount, bool showTakes);
} // namespace Seq::MidiLibraryFiles
