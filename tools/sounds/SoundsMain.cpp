// ondavell-sounds: the sounds delivered with the application, made from their descriptions.
//   ondavell-sounds generate DESCRIPTIONS BIN
//       writes BIN/Sons (a pack, its sidecar and its preview per sound), BIN/FX Chains and BIN/DNA
//   ondavell-sounds levels SONS [--write DESCRIPTIONS] [--only NAME]
//       renders every pack of SONS on the level phrases (a melody, a held chord, repeated notes and
//       a check phrase never fitted on) and the ten-note chord, and prints the table (name, each
//       phrase's LUFS and peak, the median, the chord's peak, the most samples near a peak, the
//       loudest tail, offset, the expression it answers to, engines, MPE routes); exits 1 when a
//       sound misses a check or fewer than 90 % of the sounds lie in the band on a phrase. With
//       --write, each sound's gain in its description moves its median onto the target (less
//       where a peak would come near the ceiling), and its Pressure and Timbre tags follow what
//       was measured; the build then makes the packs again, and a second run shows the result.
#include "tools/sounds/DeliveredSounds.h"
#include "tools/sounds/SoundBook.h"
#include "instrument/operations/SoundLevels.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace
{
int usage()
{
    std::cerr << "usage: ondavell-sounds generate DESCRIPTIONS BIN\n"
                 "       ondavell-sounds levels SONS [--write DESCRIPTIONS] [--only NAME]\n";
    return 2;
}

/** Files made by the program go to a home of their own: the builder's settings, key and folders
    never reach a delivered sound, and nothing is written into the builder's documents. */
struct PrivateHome
{
    PrivateHome()
    {
        home.deleteRecursively();
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        for (const char* v : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" })
            unsetenv (v);
    }
    ~PrivateHome() { home.deleteRecursively(); }
    const juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("ondavell-sounds-" + juce::String ((int) getpid())) };
};

void clearOutputs (const juce::File& folder, const char* pattern)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, pattern))
        f.deleteFile();
}

/** Makes the sounds of one part (index % parts == part) into `sons`; 0 on success. */
int generatePart (const SoundBook& book, const juce::File& sons, const juce::File& work, int part, int parts)
{
    juce::String error;
    work.createDirectory();
    for (size_t i = (size_t) part; i < book.sounds.size(); i += (size_t) parts)
    {
        const auto& s = book.sounds[i];
        if (s.soundFont != juce::File() && ! s.soundFont.existsAsFile())
        {
            std::cout << "ondavell-sounds: " << s.name << " skipped: " << s.soundFont.getFullPathName()
                      << " is not installed (Debian package fluid-soundfont-gm)" << std::endl;
            continue;
        }
        const auto doc = DeliveredSounds::document (s, work, error);
        if (doc == nullptr || ! DeliveredSounds::writePack (s, *doc, work, sons, error))
            return std::cerr << "ondavell-sounds: " << s.name << ": " << error << std::endl, 1;
    }
    return 0;
}

/** The whole generation: the sounds in parallel processes (each with a home of its own), then the
    effect chains and the DNA folder. */
int generate (const juce::File& descriptions, const juce::File& bin)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    SoundBook book;
    juce::String error;
    if (! book.read (descriptions, error))
        return std::cerr << error << "\n", 1;
    const auto sons = bin.getChildFile ("Sons"), chains = bin.getChildFile ("FX Chains");
    sons.createDirectory();
    chains.createDirectory();
    for (const char* pattern : { "*.ovakpack", "*.pmeta", "*.wav" })
        clearOutputs (sons, pattern);
    clearOutputs (chains, "*.fxchain");

    const int parts = juce::jlimit (1, 4, juce::SystemStats::getNumCpus());
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    for (int k = 0; k < parts; ++k)
    {
        auto child = std::make_unique<juce::ChildProcess>();
        if (! child->start (juce::StringArray { self, "generate-part", descriptions.getFullPathName(), bin.getFullPathName(),
                                                juce::String (k), juce::String (parts) }))
            return std::cerr << "ondavell-sounds: cannot start " << self << "\n", 1;
        children.push_back (std::move (child));
    }
    bool failed = false;
    for (auto& child : children)
    {
        std::cout << child->readAllProcessOutput();
        failed = failed || child->getExitCode() != 0;
    }
    if (failed)
        return std::cerr << "ondavell-sounds: a sound could not be made\n", 1;

    for (const auto& c : book.chains)
        if (! DeliveredSounds::writeChain (c, chains, error))
            return std::cerr << "ondavell-sounds: " << c.name << ": " << error << "\n", 1;
    if (! DeliveredSounds::writeDna (bin.getChildFile ("DNA"), error))
        return std::cerr << "ondavell-sounds: " << error << "\n", 1;
    const int made = sons.findChildFiles (juce::File::findFiles, false, "*.ovakpack").size();
    std::cout << "ondavell-sounds: " << made << " sounds, " << book.chains.size() << " effect chains in "
              << juce::String ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, 1) << " s\n";
    return 0;
}

int levels (const juce::File& sons, const juce::File& descriptions, const juce::String& only)
{
    SoundBook book;
    juce::String error;
    if (descriptions != juce::File() && ! book.read (descriptions, error))
        return std::cerr << error << "\n", 1;
    auto packs = sons.findChildFiles (juce::File::findFiles, false, "*.ovakpack");
    packs.sort();
    if (packs.isEmpty())
        return std::cerr << sons.getFullPathName() << ": no pack\n", 1;

    std::printf ("%-22s", "sound");
    for (int i = 0; i < SoundLevels::phraseCount; ++i)
        std::printf (" %13s", (juce::String (SoundLevels::phraseName (i)) + " LUFS/pk").toRawUTF8());
    std::printf (" %6s %6s %5s %6s %8s %4s  %-14s %s\n", "median", "chord", "near", "tail", "offset", "P T", "engines", "MPE routes");
    int failed = 0;
    std::vector<SoundLevels::Figures> all;
    for (const auto& pack : packs)
    {
        const auto name = pack.getFileNameWithoutExtension();
        if (only.isNotEmpty() && name != only)
            continue;
        juce::File folder;
        const auto doc = OvakpackFormat::importPresetFile (pack, folder);
        if (doc == nullptr)
        {
            std::printf ("%-22s cannot be read\n", name.toRawUTF8());
            ++failed;
            continue;
        }
        const SoundBook::Sound* described = nullptr;
        for (const auto& s : book.sounds)
            if (s.name == name)
                described = &s;
        // The output gain comes after every effect, so the whole render moves with it; with
        // --write, the gain is moved in the document and measured again until it settles (a peak
        // that met the output safety reads lower than it is, so one step can fall short).
        auto f = SoundLevels::measure (*doc);
        double moved = 0.0;
        auto* mixer = doc->getChildByName ("Mixer");
        for (int round = 0; described != nullptr && mixer != nullptr && round < 10; ++round)
        {
            const double now = described->gain + moved;
            const double wanted = f.loudestPeakDb() >= SoundLevels::peakCeilingDb ? std::min (f.gainStep(), -3.0) : f.gainStep();
            const double step = juce::jlimit (-48.0, 24.0, now + wanted) - now;
            if (std::abs (step) < 0.15)
                break;
            moved += step;
            mixer->setAttribute ("niveauDb", described->gain + moved);
            f = SoundLevels::measure (*doc);
        }
        all.push_back (f);
        const bool answers[2] = { SoundLevels::response (*doc, false).audible(), SoundLevels::response (*doc, true).audible() };
        auto tags = juce::StringArray::fromTokens (PluginPresetMeta::sidecarFor (pack).existsAsFile()
                                                       ? juce::parseXML (PluginPresetMeta::sidecarFor (pack))->getStringAttribute ("tags") : juce::String(),
                                                   ",", {});
        tags.trim();
        juce::String why, band;
        bool passes = f.meets (why);
        if (! f.inBand (band))
        {
            why << (why.isEmpty() ? "" : "; ") << band;
            passes = false;
        }
        for (int d = 0; d < 2; ++d)
            if (tags.contains (d == 0 ? "Pressure" : "Timbre", true) && ! answers[d])
            {
                why << (why.isEmpty() ? "" : "; ") << "tagged " << (d == 0 ? "Pressure" : "Timbre") << " without answering to it";
                passes = false;
            }
        failed += passes ? 0 : 1;
        int near = 0;
        double tail = -200.0;
        std::printf ("%-22s", name.toRawUTF8());
        for (const auto& r : f.phrases)
        {
            std::printf (" %6.1f %6.1f", r.lufs, r.peakDb);
            near = std::max (near, r.nearPeak);
            tail = std::max (tail, r.tailDb);
        }
        std::printf (" %6.1f %6.1f %5d %6.1f %8.5f %4s  %-14s %s%s\n", f.medianLufs(), f.chordPeakDb, near, tail, f.offset,
                     (juce::String (answers[0] ? "P" : "-") + " " + (answers[1] ? "T" : "-")).toRawUTF8(),
                     DeliveredSounds::engines (*doc).toRawUTF8(), DeliveredSounds::routes (*doc).toRawUTF8(),
                     passes ? "" : ("\n    " + why).toRawUTF8());
        std::fflush (stdout);
        if (described == nullptr)
            continue;
        {
            const auto& s = *described;
            if (moved != 0.0 && ! SoundBook::writeAttribute (s, "gain", juce::String (s.gain + moved, 1), error))
                return std::cerr << error << "\n", 1;
            auto written = juce::StringArray::fromTokens (s.tags, ",", {});
            written.trim();
            for (int d = 0; d < 2; ++d)
            {
                const juce::String tag (d == 0 ? "Pressure" : "Timbre");
                written.removeString (tag, true);
                if (answers[d])
                    written.add (tag);
            }
            if (written.joinIntoString (", ") != s.tags && ! SoundBook::writeAttribute (s, "tags", written.joinIntoString (", "), error))
                return std::cerr << error << "\n", 1;
        }
    }
    // Over all the sounds: most of them within the narrow band on every phrase.
    const auto shares = SoundLevels::bandShares (all);
    bool bandHolds = true;
    std::printf ("within %.0f LU of %.0f LUFS:", SoundLevels::phraseTolerance, SoundLevels::targetLufs);
    for (int i = 0; i < SoundLevels::phraseCount; ++i)
    {
        std::printf (" %s %.0f %%", SoundLevels::phraseName (i), 100.0 * shares[(size_t) i]);
        bandHolds = bandHolds && (only.isNotEmpty() || i >= SoundLevels::fittedPhrases || shares[(size_t) i] >= SoundLevels::mostShare);
    }
    std::printf ("%s\n", bandHolds ? "" : "  (fewer than 90 % on a fitted phrase)");
    std::fflush (stdout);
    return failed == 0 && bandHolds ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    if (args.size() < 2)
        return usage();
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto first = cwd.getChildFile (args[1]);
    const PrivateHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    if (args[0] == "generate" && args.size() == 3)
        return generate (first, cwd.getChildFile (args[2]));
    if (args[0] == "generate-part" && args.size() == 5)
    {
        SoundBook book;
        juce::String error;
        if (! book.read (first, error))
            return std::cerr << error << "\n", 1;
        return generatePart (book, cwd.getChildFile (args[2]).getChildFile ("Sons"), home.home.getChildFile ("work"),
                             args[3].getIntValue(), juce::jmax (1, args[4].getIntValue()));
    }
    if (args[0] == "levels")
    {
        const int w = args.indexOf ("--write"), o = args.indexOf ("--only");
        return levels (first, w > 0 ? cwd.getChildFile (args[w + 1]) : juce::File(), o > 0 ? args[o + 1] : juce::String());
    }
    return usage();
}
