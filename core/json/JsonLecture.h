#pragma once
#include <juce_core/juce_core.h>

/** The reading rules that every reader of the program's JSON files shares, the counterpart of
    XmlLecture's guarded parse.

    The framework's JSON parser recurses once per level of nesting (a file nested fifty thousand
    levels deep exhausts the stack), keeps the members of an object in a list it searches for each
    new name (an object of a million members takes hours) and holds every value of the file in
    memory. The guarded parse measures the text first, without building anything, and refuses:
    - a text over the size limit (64 MB unless the format gives a smaller one);
    - values nested more than 64 levels deep;
    - more values than the limit (8 million unless the format gives a smaller one);
    - an object with more than 10,000 members;
    and only then hands the text to the framework's parser, whose syntax errors are reported with
    their line and column. The root must be an object or an array.

    Writers of the same format check their text with `check` before it replaces a file, so that
    nothing is written that its reader would refuse.

    Thread: any (no shared state); parseFile reads the file (message or worker). */
namespace JsonLecture
{
constexpr juce::int64 maxBytes = 64 * 1024 * 1024;
constexpr int maxDepth = 64;
constexpr juce::int64 maxValues = 8 * 1024 * 1024;
constexpr int maxMembers = 10000;

/** The bounds of one format. */
struct Limits
{
    juce::int64 bytes = maxBytes;
    juce::int64 values = maxValues;
};

/** Checks the text's size, nesting, value count and object widths against the limits without
    parsing it; a failed result carries the reason ("The file nests values more than 64 levels
    deep"). A text that passes may still be malformed. */
juce::Result check (const char* utf8, size_t numBytes, const Limits& limits = {});
juce::Result check (const juce::String& text, const Limits& limits = {});

/** The guarded parse of a whole document into `result` (an object or an array). On a refusal
    `result` is void and the reason is returned: the limits, or "The file is not readable JSON
    (line:column: error: ...)". */
juce::Result parse (const juce::String& text, juce::var& result, const Limits& limits = {});

/** Reads and parses a file under the same guards; the size is checked before anything is read.
    The reasons for a missing or unreadable file name it. */
juce::Result parseFile (const juce::File& file, juce::var& result, const Limits& limits = {});
} // namespace JsonLecture
