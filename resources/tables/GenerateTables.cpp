// Build-time generator of the two built-in wavetable archives.
//   ondavell-generate-tables OUTPUT_FOLDER
// writes KESTRUMATables.zip and KESTRUMATables-aggressive.zip. Each archive holds its tables as
// mono 16-bit 44.1 kHz WAV files (frames of 2048 samples, no frame-size chunk) and an index.json
// mapping each entry name to the gain that brings the tables to a common loudness.
// The output is byte-for-byte the same on every build, so the installed-set signature only
// changes when the tables do.
#include "TableShapes.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <stdexcept>
#include <iostream>

namespace
{
using namespace tableshapes;

constexpr double frameRms = 0.3;      // every frame is levelled to this before the table is scaled
constexpr double tablePeak = 0.98;    // stored peak, for the most of the 16-bit range
constexpr double targetRms = 0.56;    // loudness that the index gains aim at: the synth's own saw

struct BuiltTable
{
    juce::MemoryBlock wav;
    double gain = 1.0;
};

BuiltTable build (const TableDef& def)
{
    std::vector<float> samples;
    samples.reserve ((size_t) def.frames * cycleLength);
    for (int f = 0; f < def.frames; ++f)
    {
        Cycle c = def.draw (f, def.frames);
        c.resize ((size_t) cycleLength, 0.0);
        double sum = 0.0;
        for (double v : c) sum += v * v;
        const double rms = std::sqrt (sum / cycleLength);
        if (! (rms > 1e-6))
            throw std::runtime_error (def.entryName + ": frame " + std::to_string (f) + " is silent");
        const double scale = frameRms / rms;
        for (double v : c) samples.push_back ((float) (v * scale));
    }

    float peak = 0.0f;
    for (float v : samples) peak = std::max (peak, std::abs (v));
    const float scale = peak > 0.0f ? (float) tablePeak / peak : 0.0f;
    double sum = 0.0;
    for (float& v : samples)
    {
        v *= scale;
        sum += (double) v * v;
    }
    const double rms = std::sqrt (sum / (double) samples.size());

    BuiltTable out;
    out.gain = rms > 1e-9 ? std::clamp (targetRms / rms, 0.2, 4.0) : 1.0;
    out.gain = std::round (out.gain * 1000.0) / 1000.0;

    auto* stream = new juce::MemoryOutputStream (out.wav, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream, 44100.0, 1, 16, {}, 0));
    if (writer == nullptr)
    {
        delete stream;
        throw std::runtime_error ("no WAV writer");
    }
    const float* channels[] = { samples.data() };
    writer->writeFromFloatArrays (channels, 1, (int) samples.size());
    writer.reset();
    return out;
}

bool writeArchive (const std::vector<TableDef>& defs, const juce::File& target)
{
    // A fixed date keeps the archive identical from build to build.
    const juce::Time fixedTime (2024, 0, 1, 0, 0, 0, 0, false);
    juce::ZipFile::Builder zip;
    juce::StringArray index;
    std::vector<std::pair<juce::String, juce::MemoryBlock>> entries;

    for (const auto& def : defs)
    {
        auto table = build (def);
        index.add ("  " + juce::JSON::toString (juce::String (def.entryName)) + ": " + juce::String (table.gain, 3));
        entries.emplace_back (juce::String (def.entryName), std::move (table.wav));
    }

    const auto json = "{\n" + index.joinIntoString (",\n") + "\n}\n";
    zip.addEntry (new juce::MemoryInputStream (json.toRawUTF8(), json.getNumBytesAsUTF8(), true), 9,
                  "index.json", fixedTime);
    for (auto& e : entries)
        zip.addEntry (new juce::MemoryInputStream (e.second, true), 9, e.first, fixedTime);

    juce::MemoryOutputStream bytes;
    if (! zip.writeToStream (bytes, nullptr))
        return false;
    // Only rewrite when the bytes changed, so the resource library is not rebuilt needlessly.
    juce::MemoryBlock old;
    if (target.existsAsFile() && target.loadFileAsData (old) && old == bytes.getMemoryBlock())
        return true;
    juce::TemporaryFile temp (target);
    return temp.getFile().replaceWithData (bytes.getData(), bytes.getDataSize())
        && temp.overwriteTargetFileWithTemporary();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ondavell-generate-tables OUTPUT_FOLDER\n";
        return 2;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }
    try
    {
        if (! writeArchive (mainTables(), folder.getChildFile ("KESTRUMATables.zip"))
            || ! writeArchive (aggressiveTables(), folder.getChildFile ("KESTRUMATables-aggressive.zip")))
        {
            std::cerr << "could not write the wavetable archives\n";
            return 1;
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << "wavetable generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
