#pragma once
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

/** An argument list as exec and posix_spawn take it: the texts kept as UTF-8 and a null-ended
    array of pointers into them, valid while the object lives. Thread: any. */
class ArgumentList
{
public:
    explicit ArgumentList (const juce::StringArray& arguments)
    {
        for (const auto& a : arguments)
            texts.push_back (a.toStdString());
        for (auto& t : texts)
            pointers.push_back (t.data());
        pointers.push_back (nullptr);
    }

    bool isEmpty() const noexcept { return texts.empty(); }
    /** The program (the first argument). */
    const char* program() const noexcept { return pointers.front(); }
    /** True when the program is given as a path (it holds a "/"), not a name to look up in PATH. */
    bool programIsPath() const { return ! texts.empty() && texts.front().find ('/') != std::string::npos; }
    char* const* argv() noexcept { return pointers.data(); }

private:
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};
