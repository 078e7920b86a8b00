/*
 * Loads a host state blob from a file into a processor and writes one back, as two command line
 * options. restore and save return true at once when their option is absent, so callers can chain
 * them with && and treat false as a real failure with its text in error. runFileOnly applies the
 * options first and saves second, so the blob holds their result.
 */
#include "tools/render/RenderHostState.h"
#include "instrument/document/DocumentSide.h"
#include "tools/render/RenderOptions.h"
#include "instrument/document/HostState.h"
#include <iostream>

namespace RenderHostState
{
namespace
{
/** Largest blob file read: a document is far smaller; the size is checked before reading. */
constexpr juce::int64 maxBlobBytes = 64 * 1024 * 1024;
}

juce::String usage()
{
    return "  --state-blob FILE      restore a host state blob (as the application does at start), before the\n"
           "                          other options\n"
           "  --save-state-blob FILE after the other options, write the host state blob to FILE and print its\n"
           "                          size (no --out and no --midi: file work only)\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "state-blob" || name == "save-state-blob";
}

bool fileOnly (const RenderOptions& options)
{
    // --state-blob alone does not count: it produces nothing by itself, so such a run still needs
    // something to render or save.
    return options.engine.containsKey ("save-state-blob") && options.outFile == juce::File()
        && options.midiFile == juce::File() && options.inputFile == juce::File();
}

bool restore (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("state-blob"))
        return true;
    const auto file = options.fileOption ("state-blob");
    juce::MemoryBlock blob;
    // The tests run left to right, so a missing or oversized file is refused before any memory is
    // taken. The cap of 67108864 bytes also keeps the size within the int casts below.
    if (! file.existsAsFile() || file.getSize() > maxBlobBytes || ! file.loadFileAsData (blob))
    {
        error = "--state-blob: " + file.getFullPathName() + ": cannot be read";
        return false;
    }
    // The processor's own restore (setStateInformation); a blob that holds no whole instrument
    // fails the run with the reason.
    const auto whole = HostState::check (blob.getData(), (int) blob.getSize());
    // Restore is attempted even when the check has failed; the check's message then wins over the
    // general one.
    if (! HostState::restore (processor, blob.getData(), (int) blob.getSize()) || whole.failed())
    {
        error = "--state-blob: " + file.getFullPathName() + ": no instrument state restored: "
                + (whole.failed() ? whole.getErrorMessage() : juce::String ("the state was not applied"));
        return false;
    }
    // Report lines are only notes: the run goes on.
    for (const auto& line : DocumentSide (processor).loadReport)
        std::cerr << "--state-blob: " << line << "\n";
    return true;
}

bool save (const RenderOptions& options, const OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("save-state-blob"))
        return true;
    const auto file = options.fileOption ("save-state-blob");
    juce::MemoryBlock blob;
    HostState::save (processor, blob);
    juce::TemporaryFile temp (file);
    // The folder comes first because the temporary file lives beside the target. The target is
    // replaced only after a complete write, so a failed write leaves an earlier blob as it was.
    if (! file.getParentDirectory().createDirectory() || ! temp.getFile().replaceWithData (blob.getData(), blob.getSize())
        || ! temp.overwriteTargetFileWithTemporary())
    {
        error = "--save-state-blob: " + file.getFullPathName() + ": could not be written";
        return false;
    }
    std::cout << "state blob: " << blob.getSize() << " bytes\n";
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        return options.applyToProcessor (processor, error) && save (options, processor, error);
    });
}
} // namespace RenderHostState
