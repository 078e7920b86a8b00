/*
 * Carries out the command line's pack work: export a preset to a pack, import one, save what was
 * imported, and render an offline preview. Export and preview do the whole job in one call and
 * return an exit code: 0 for success, 1 for failed work, 2 for missing arguments. Import instead
 * hands its document back to the caller to be played and keeps a copy in a function-local static.
 * Because of that, saveImport has something to write only after importPack has succeeded in the
 * same process.
 */
#include "tools/render/RenderPack.h"
#include "tools/render/RenderOptions.h"
#include "library/OvakpackFormat.h"
#include "instrument/operations/PreviewRender.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

juce::String RenderPack::usage()
{
    return "  --export-pack PRESET OUT  write the preset file PRESET with its samples, noises, takes, artwork and\n"
           "                          sidecar as the pack file OUT, print its size, and exit\n"
           "  --import-pack FILE     import the pack file FILE (samples, takes and noises into the user's folders)\n"
           "                          and play the preset it holds, as --preset-file does; with --save-preset\n"
           "                          write that preset document\n"
           "  --preview PRESET --midi TAKE --out FILE.wav  render the take through the preset file offline as its\n"
           "                          preview (30 s at most, 2.5 s tail, 24-bit stereo), print its length and speed\n";
}

bool RenderPack::exportsOnly (const RenderOptions& options)
{
    return options.engine.containsKey ("export-pack");
}

int RenderPack::exportPack (const RenderOptions& options)
{
    // getChildFile resolves a relative path against the working directory and takes an absolute
    // path as it stands, so both forms work.
    const auto preset = juce::File::getCurrentWorkingDirectory().getChildFile (options.engine["export-pack"]);
    // A default-constructed File stands for no OUT given. It is refused here, before the clock
    // starts and before the exporter is called.
    if (options.outFile == juce::File())
    {
        std::cerr << "--export-pack needs the pack file to write: --export-pack PRESET OUT\n";
        return 2;
    }
    const double start = juce::Time::getMillisecondCounterHiRes();
    if (! OvakpackFormat::exportPresetFile (preset, options.outFile))
    {
        std::cerr << "Could not write a pack of " << preset.getFullPathName() << " to "
                  << options.outFile.getFullPathName() << "\n";
        return 1;
    }
    // The floor of 0.001 ms keeps the division below finite when the clock shows no elapsed time.
    // For example, a file of 10485760 bytes is 10 MB, and written in 200 ms it prints 50.0 MB/s.
    const double ms = juce::jmax (0.001, juce::Time::getMillisecondCounterHiRes() - start);
    const double mb = (double) options.outFile.getSize() / (1024.0 * 1024.0);
    std::cout << "pack: " << options.outFile.getFullPathName() << " (" << options.outFile.getSize() << " bytes) in "
              << juce::String (ms, 1) << " ms (" << juce::String (mb / (ms / 1000.0), 1) << " MB/s)\n";
    return 0;
}

namespace
{
// Holds the document kept between importPack and saveImport. It is returned by reference so that
// importPack can replace it. The static has no lock, so callers must stay on one thread.
std::unique_ptr<juce::XmlElement>& imported()
{
    static std::unique_ptr<juce::XmlElement> document;
    return document;
}
} // namespace

std::unique_ptr<juce::XmlElement> RenderPack::importPack (const RenderOptions& options, juce::String& error)
{
    const auto pack = options.fileOption ("import-pack");
    juce::File folder;
    juce::String reason;
    auto document = OvakpackFormat::importPresetFile (pack, folder, &reason);
    // A failed import returns before the kept copy is touched, so lastImport still gives the
    // result of an earlier success, if there was one.
    if (document == nullptr)
    {
        error = "--import-pack " + pack.getFullPathName() + ": could not read this pack: " + reason;
        return nullptr;
    }
    std::cerr << "--import-pack: stored in " << folder.getFullPathName() << "\n";
    // A document without the attribute reads as 0, which means complete. An incomplete pack only
    // causes a warning: its document is still kept and returned.
    if (document->getIntAttribute ("ovakpackIncomplete") != 0)
        std::cerr << "--import-pack: the pack is incomplete (a SoundFont, sample, noise or take was missing)\n";
    // A deep copy is kept because the caller owns the returned document and may change or delete
    // it. saveImport therefore writes the preset as it was imported.
    imported() = std::make_unique<juce::XmlElement> (*document);
    return document;
}

const juce::XmlElement* RenderPack::lastImport()
{
    return imported().get();
}

bool RenderPack::saveImport (const juce::File& file, juce::String& error)
{
    const auto* document = lastImport();
    // The tests run left to right, so folders are created only once there is a document and a
    // usable target. createDirectory also succeeds when the folder already exists. The folder must
    // be there before the next step, because the temporary file is made beside the target.
    if (document == nullptr || file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
    {
        error = "--save-preset " + file.getFullPathName() + ": not a file that can be written";
        return false;
    }
    juce::TemporaryFile temp (file);
    // The target is replaced only after the whole document has been written. If either step fails,
    // the TemporaryFile deletes its own file as it goes out of scope.
    if (! document->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
    {
        error = "--save-preset " + file.getFullPathName() + ": could not be written";
        return false;
    }
    return true;
}

bool RenderPack::previewsOnly (const RenderOptions& options)
{
    return options.engine.containsKey ("preview");
}

int RenderPack::preview (const RenderOptions& options)
{
    const auto value = options.engine["preview"];
    if (value.isEmpty() || options.midiFile == juce::File() || options.outFile == juce::File())
    {
        std::cerr << "--preview needs a preset, a take and a file to write: --preview PRESET --midi TAKE --out FILE.wav\n";
        return 2;
    }
    const auto preset = juce::File::getCurrentWorkingDirectory().getChildFile (value);
    const double start = juce::Time::getMillisecondCounterHiRes();
    if (! PresetPreviewRenderer::renderPreview (preset, options.midiFile, options.outFile))
    {
        std::cerr << "No preview written: the preset or the take could not be read, the render was silent, or "
                  << options.outFile.getFullPathName() << " could not be written\n";
        return 1;
    }
    // The time is taken before the file is read back, so the speed printed covers the render and
    // its writing but not the check of its length.
    const double ms = juce::jmax (0.001, juce::Time::getMillisecondCounterHiRes() - start);

    double seconds = 0.0;
    juce::WavAudioFormat wav;
    // The length comes from the written file itself. The reader takes over the released stream,
    // and the true argument has the stream deleted if no reader can be made. In that case seconds
    // stays 0 and the exit code is still 0. For example, 480000 samples at 48000 Hz give 10.00 s,
    // and a render of 500 ms prints 20.0x.
    if (std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (options.outFile.createInputStream().release(), true));
        reader != nullptr && reader->sampleRate > 0.0)
        seconds = (double) reader->lengthInSamples / reader->sampleRate;
    std::cout << "preview: " << juce::String (seconds, 2) << " s in " << juce::String (ms, 1) << " ms ("
              << juce::String (seconds / (ms / 1000.0), 1) << "x real time)\n";
    return 0;
}
