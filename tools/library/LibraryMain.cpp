/*
 * Keeps the linked list of commands and runs the one named by the first argument. Static
 * LibraryCommand objects link themselves in before main starts; main then walks the list, passes
 * the remaining words to the match and returns its exit code.
 */
#include "LibraryCommands.h"

#include <cstdio>
#include <cstring>

namespace
{
// A function-local static, so the head is usable by whichever file's command is constructed first.
LibraryCommand*& head()
{
    static LibraryCommand* h = nullptr;
    return h;
}

void printUsage()
{
    std::fprintf (stderr, "usage: ondavell-library COMMAND [ARGS...]\ncommands:\n");
    for (auto* c = LibraryCommand::first(); c != nullptr; c = c->next)
        std::fprintf (stderr, "  %s %s\n", c->name, c->usage);
}
} // namespace

LibraryCommand::LibraryCommand (const char* n, const char* u, Run r) : name (n), usage (u), run (r)
{
    // Keep the list sorted by name so the usage text does not depend on link order.
    auto** p = &head();
    // p points at the link to change, so the front needs no special case: "sounds" stops at
    // "takes" and goes in after "sfmeta".
    while (*p != nullptr && std::strcmp ((*p)->name, n) < 0)
        p = &(*p)->next;
    next = *p;
    *p = this;
}

LibraryCommand* LibraryCommand::first() { return head(); }

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        printUsage();
        return 2;
    }

    const juce::String name { juce::CharPointer_UTF8 (argv[1]) };
    juce::StringArray args;
    for (int i = 2; i < argc; ++i)
        args.add (juce::String (juce::CharPointer_UTF8 (argv[i])));

    for (auto* c = LibraryCommand::first(); c != nullptr; c = c->next)
        if (name == c->name)
        {
            const int code = c->run (args);
            // Commands only return 2; their usage line is printed here.
            if (code == 2)
                std::fprintf (stderr, "usage: ondavell-library %s %s\n", c->name, c->usage);
            return code;
        }

    std::fprintf (stderr, "unknown command: %s\n", argv[1]);
    printUsage();
    return 2;
}
