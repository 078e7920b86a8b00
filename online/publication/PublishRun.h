#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>

/** One publishing run of a sound, without a window: the listened takes written into the preset,
    the pack made in CloudExports, the admin password file, the site project's upload script run by
    `node` under a time limit and an output cap, and the script's answer read from its RESULT
    lines. The publish window and `ondavell-site publish` both run it. */
namespace PublishRun
{
struct Settings
{
    juce::File script;                  ///< the upload script
    juce::String node;                  ///< the node program (a path, or "node" looked up in PATH)
    juce::File exports;                 ///< where the pack is written
    juce::File passwordFolder;          ///< the password file's private folder
    int limitMs = 10 * 60 * 1000;       ///< the script's whole run
    size_t maxBytes = 1024 * 1024;      ///< the script's output kept; more kills it

    /** The places of a developer's machine: ~/kestruma/scripts/publish-onda-presets.mjs, the node
        of nodePlaces(), CloudExports in the documents folder, PasswordFile::folder(). */
    static Settings defaults();
};

struct Request
{
    juce::File preset;
    juce::Array<int> takes;             ///< the takes published as demos (listening order)
    juce::String password;              ///< typed for this run; empty: none
    bool replace = false;               ///< the developer agreed to replace another author's sound of that name
    Settings settings = Settings::defaults();
};

/** How a run ended. */
enum class End
{
    stopped,        ///< stopped before or without the script's answer (message says why)
    success,        ///< the script said "ok"
    password,       ///< the script needs the admin password (again)
    otherAuthor,    ///< the name is published by another author: ask before running again with replace
    failure         ///< any other answer
};

struct Outcome
{
    End end = End::stopped;
    juce::String message;               ///< the status text to show
    bool updated = false;               ///< success as an update of an entry already online
    juce::String author;                ///< otherAuthor: the author online
    juce::StringArray arguments;        ///< the command line that ran (empty when none did)
    juce::String output;                ///< what the script wrote
    juce::File passwordFile;            ///< the password file used (deleted by the end of the run)
};

/** The status text when the admin password is asked for. */
inline const char* const passwordRequestText = "Type the admin password once (it is kept by the site project's script), then Publish.";
inline const char* const wrongPasswordText = "Wrong admin password - type it again, then Publish.";
inline const char* const dashNameText = "Rename the sound: a name that starts with - cannot be published.";

/** The places node is looked for, in order. */
juce::Array<juce::File> nodePlaces();
/** The first of the places that is a file, else "node". */
juce::String node (const juce::Array<juce::File>& places = nodePlaces());
/** The command line: env with its PATH, node, the script, --produit tactivane, --only NAME,
    --non-interactive, then --password-file FILE when `passwordFile` is not empty, then --replace
    when `replace`. */
juce::StringArray commandLine (const juce::String& nodeProgram, const juce::File& script, const juce::String& name,
                            const juce::File& passwordFile, bool replace = false);

/** The question asked before replacing another author's sound. */
juce::String otherAuthorText (const juce::String& name, const juce::String& author);

/** The text after the first "RESULT " of the last line that begins with "RESULT "; empty when none. */
juce::String resultText (const juce::String& output);

/** Reads the script's output: success (" is online" ...), a password request, another author's
    sound of that name (OTHER_AUTHOR), or a failure
    ("Publishing failed: " + the reason). `name` is the sound's name. */
Outcome readOutput (const juce::String& output, const juce::String& name);

/** The whole run (packing, password file, script), the password file deleted before it returns.
    `progres` (may be empty) is told each new status text ("Packing the sound...", "Uploading...").
    Setting `stop` kills the script. Thread: worker (blocks up to the time limit). */
Outcome run (const Request& demande, const std::atomic<bool>* stop = nullptr,
                const std::function<void (const juce::String&)>& progres = {});
} // namespace PublishRun
