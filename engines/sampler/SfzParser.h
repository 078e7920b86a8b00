#pragma once
#include <juce_core/juce_core.h>
#include <map>
#include <string>
#include <vector>

/** One token of an SFZ text: an opcode (lower-cased name and its trimmed value) or a header
    (lower-cased name without the angle brackets). Thread: any (plain value). */
struct SfzToken
{
    enum Kind { opcode = 0, header = 1 };
    int kind = opcode;
    juce::String name;
    juce::String value;
};

/** Reads the text of an SFZ instrument into regions: comments removed, headers and opcodes
    tokenised (values may hold blanks), each region's opcodes laid over those of its group or
    master and of the global section. Only the text is read; nothing here touches files.
    Thread: any. Allocates. */
class SfzParser
{
public:
    using Opcodes = std::map<juce::String, juce::String>;

    struct Result
    {
        std::vector<Opcodes> regions;
        /** The last `default_path` value met, in any section. */
        juce::String defaultPath;
    };

    /** Removes block comments and line comments (line ends stay). Thread: any. */
    static std::string stripComments (const std::string& utf8);
    /** The tokens of a comment-free text. Thread: any. */
    static std::vector<SfzToken> tokenise (const std::string& utf8);
    /** Regions of a whole SFZ text. Thread: any. */
    static Result parse (const juce::String& text);
};

/** A key number from an SFZ key text: digits ("60", "-3") or a note name ("c4" 60, "C#4" and
    "cs4" 61, "db4" 61, "a-1" 9), clamped to 0..127 for names; negative when not a key.
    Thread: any. */
int parseSfzNote (juce::String text);
