// The guarded JSON parse shared by every reader of the program's JSON files.
#include "core/json/JsonLecture.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// The brackets balance and the innermost array stays empty, so the depth is exactly the number
// asked for: 3 gives "[[[]]]".
juce::String nestedArrays (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}

// Each member gets its own name, so a parser that merges equal keys would still count them all: 2
// gives {"m0":0,"m1":1}.
juce::String objectOf (int members)
{
    juce::String s ("{");
    for (int i = 0; i < members; ++i)
        s << (i > 0 ? "," : "") << "\"m" << i << "\":" << i;
    return s + "}";
}
} // namespace

TEST (JsonLecture, BoundsAndErrors)
{
    struct Case
    {
        const char* name;
        juce::String text;
        // Written as { bytes, values }. The enclosing array counts as a value: with a limit of 4,
        // "[1, true, "x"]" just fits and a fourth element makes five. The size case has 1203 bytes
        // but only 602 values, so of its two limits of 1024 only the byte one is passed.
        JsonLecture::Limits limits;
        const char* reason;   // null: accepted
    };
    const JsonLecture::Limits standard;
    const std::vector<Case> cases {
        { "64 levels", nestedArrays (64), standard, nullptr },
        { "65 levels", nestedArrays (65), standard, "nests values more than 64 levels deep" },
        { "50000 levels", nestedArrays (50000), standard, "nests values more than 64 levels deep" },
        { "deep objects", juce::String::repeatedString ("{\"a\":", 100) + "1" + juce::String::repeatedString ("}", 100), standard,
          "nests values more than 64 levels deep" },
        { "brackets in strings", "[\"" + juce::String::repeatedString ("[{", 200) + "\\\"[\", '[[[']", standard, nullptr },
        { "10000 members", objectOf (10000), standard, nullptr },
        { "10001 members", objectOf (10001), standard, "an object of more than 10000 members" },
        { "wide array", "[" + juce::String::repeatedString ("0,", 20000) + "0]", standard, nullptr },
        { "values over the format's count", "[1, true, \"x\", null]", { 1024, 4 }, "holds more than 4 values" },
        { "values at the format's count", "[1, true, \"x\"]", { 1024, 4 }, nullptr },
        { "over the format's size", "[" + juce::String::repeatedString ("0,", 600) + "0]", { 1024, 1024 }, "larger than 1024 bytes" },
        { "malformed", "{\"a\":}", standard, "not readable JSON (1:6: error: Syntax error)" },
        { "cut off", "{\"a\":[1,2", standard, "not readable JSON" },
        { "empty", "", standard, "is empty" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starts out as a string, so finding it void after a refusal proves that parse cleared it
        // rather than left it alone.
        juce::var root ("before");
        const auto r = JsonLecture::parse (c.text, root, c.limits);
        if (c.reason == nullptr)
        {
            EXPECT_TRUE (r.wasOk()) << r.getErrorMessage();
            EXPECT_TRUE (root.isArray() || root.isObject());
        }
        else
        {
            // A part of the message is enough here, as the reasons in the table leave out the
            // words around them.
            EXPECT_TRUE (r.getErrorMessage().contains (c.reason)) << r.getErrorMessage();
            EXPECT_TRUE (root.isVoid());
        }
    }
}

TEST (JsonLecture, FilesAreMeasuredBeforeReading)
{
    const auto dir = testsupport::testHome().getChildFile ("json");
    dir.createDirectory();
    juce::var root;
    const auto missing = dir.getChildFile ("missing.json");
    EXPECT_EQ (JsonLecture::parseFile (missing, root).getErrorMessage(), "The file " + missing.getFullPathName() + " does not exist");

    const auto big = dir.getChildFile ("big.json");
    // 2002 bytes that are valid JSON with a single value: only the size can refuse it, and the
    // default limits below must accept the very same file.
    big.replaceWithText ("[" + juce::String::repeatedString (" ", 2000) + "]");
    EXPECT_EQ (JsonLecture::parseFile (big, root, { 1024, 16 }).getErrorMessage(), "The file is larger than 1024 bytes");
    EXPECT_TRUE (JsonLecture::parseFile (big, root).wasOk());
    EXPECT_TRUE (root.isArray());
}
