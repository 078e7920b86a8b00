// dssi-render: renders a MIDI file through a DSSI instrument plugin to a WAV file, so that our
// engines can be timed against DSSI synthesisers on the same notes.
//   dssi-render PLUGIN.so --midi FILE --out FILE.wav [--label LABEL] [--program N] [--rate HZ] [--block N] [--seconds S]
//   dssi-render hexter.so --save-voices FILE.syx
//   dssi-render hexter.so --voices FILE.syx --midi ... (plays the file's packed voices as programs 0, 1 ...)
// The length is the score's plus 2 s of release unless --seconds gives it; blocks are 256 samples
// unless --block says otherwise.
// A plugin given by file name alone is looked up in DSSI_PATH, then the usual DSSI folders.
// --save-voices writes the built-in voices of a DX7-style plugin (hexter keeps them as packed
// 128-byte voices in its table `friendly_patches`, `friendly_patch_count` of them, program N being
// voice N) one after another as bare packed voices, a file our FM engine reads as banks of 32, so
// that both sides of a comparison can play the same voice.
#include <juce_audio_formats/juce_audio_formats.h>
#include <dssi.h>
#include <dlfcn.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Prints the reason to stderr and gives back 1, so that callers can write `return fail (...)`: in
// `main` that is the exit status, in `saveVoices` and `loadVoices` a result `main` passes on.
int fail (const juce::String& message)
{
    std::fprintf (stderr, "dssi-render: %s\n", message.toRawUTF8());
    return 1;
}

// Picks the first folder that really holds the file. When none does, it still returns a path in
// the working directory, so the `dlopen` that follows is what fails, with a path to show in its
// message.
juce::File findPlugin (const juce::String& name)
{
    // A slash marks a path, which is resolved against the working directory without any search.
    if (name.containsChar ('/'))
        return juce::File::getCurrentWorkingDirectory().getChildFile (name);
    // The order of this list is the priority: a plugin found through DSSI_PATH hides one of the
    // same name in the home or system folders. Empty entries, such as those left by a doubled
    // colon, are skipped below.
    juce::StringArray folders;
    folders.addTokens (juce::SystemStats::getEnvironmentVariable ("DSSI_PATH", {}), ":", {});
    folders.add (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".dssi").getFullPathName());
    folders.addArray ({ "/usr/local/lib/dssi", "/usr/lib/dssi", "/usr/lib/x86_64-linux-gnu/dssi" });
    for (const auto& f : folders)
        if (f.isNotEmpty() && juce::File (f).getChildFile (name).existsAsFile())
            return juce::File (f).getChildFile (name);
    return juce::File::getCurrentWorkingDirectory().getChildFile (name);
}

/** A control port's default from its LADSPA range hints. */
LADSPA_Data defaultValue (const LADSPA_PortRangeHint& h, double rate)
{
    // A missing bound is replaced by 0 below or 1 above, so that the fractions between them can
    // still be computed.
    const auto d = h.HintDescriptor;
    float lo = LADSPA_IS_HINT_BOUNDED_BELOW (d) ? h.LowerBound : 0.0f;
    float hi = LADSPA_IS_HINT_BOUNDED_ABOVE (d) ? h.UpperBound : 1.0f;
    // With this hint the bounds are multiples of the sample rate: an upper bound of 0.5 means
    // 24000 at 48000 Hz. The scaling has to come before any interpolation.
    if (LADSPA_IS_HINT_SAMPLE_RATE (d)) { lo *= (float) rate; hi *= (float) rate; }
    // Both bounds must be above zero for the logarithms to exist; a range starting at 0 is
    // interpolated linearly even when hinted as logarithmic.
    const bool logarithmic = LADSPA_IS_HINT_LOGARITHMIC (d) && lo > 0.0f && hi > 0.0f;
    // `t` runs from 0 at `lo` to 1 at `hi`. For 20 to 20000 with t = 0.5, the logarithmic branch
    // gives about 632 and the linear one 10010.
    auto between = [&] (float t) {
        return logarithmic ? std::exp (std::log (lo) * (1.0f - t) + std::log (hi) * t) : lo * (1.0f - t) + hi * t;
    };
    switch (d & LADSPA_HINT_DEFAULT_MASK)
    {
        case LADSPA_HINT_DEFAULT_MINIMUM: return lo;
        case LADSPA_HINT_DEFAULT_LOW:     return between (0.25f);
        case LADSPA_HINT_DEFAULT_MIDDLE:  return between (0.5f);
        case LADSPA_HINT_DEFAULT_HIGH:    return between (0.75f);
        case LADSPA_HINT_DEFAULT_MAXIMUM: return hi;
        case LADSPA_HINT_DEFAULT_0:       return 0.0f;
        case LADSPA_HINT_DEFAULT_1:       return 1.0f;
        case LADSPA_HINT_DEFAULT_100:     return 100.0f;
        case LADSPA_HINT_DEFAULT_440:     return 440.0f;
        // Without a default hint, the scaled lower bound is used if the port has one, otherwise 0.
        default:                          return LADSPA_IS_HINT_BOUNDED_BELOW (d) ? lo : 0.0f;
    }
}

/** The MIDI message as an ALSA sequencer event; false for messages a DSSI synth is not sent. */
bool toEvent (const juce::MidiMessage& m, snd_seq_event_t& e)
{
    // Clears every field first, since each branch below sets only those its event type uses.
    e = {};
    // JUCE counts channels from 1 to 16, ALSA from 0 to 15.
    const auto ch = (unsigned char) (m.getChannel() - 1);
    // JUCE's `isNoteOn` is false for a note-on of velocity 0 and `isNoteOff` is true for it, so
    // such a message goes out as a NOTEOFF. The pitch wheel's 0 to 16383 is shifted to -8192 to
    // 8191, with 0 as the centre. Program changes, system exclusive and meta events fall through
    // to false, so a program change in the score does not override --program.
    if (m.isNoteOn()) { e.type = SND_SEQ_EVENT_NOTEON; e.data.note = { ch, (unsigned char) m.getNoteNumber(), m.getVelocity(), 0, 0 }; }
    else if (m.isNoteOff()) { e.type = SND_SEQ_EVENT_NOTEOFF; e.data.note = { ch, (unsigned char) m.getNoteNumber(), m.getVelocity(), 0, 0 }; }
    else if (m.isPitchWheel()) { e.type = SND_SEQ_EVENT_PITCHBEND; e.data.control.channel = ch; e.data.control.value = m.getPitchWheelValue() - 8192; }
    else if (m.isController()) { e.type = SND_SEQ_EVENT_CONTROLLER; e.data.control.channel = ch; e.data.control.param = (unsigned) m.getControllerNumber(); e.data.control.value = m.getControllerValue(); }
    else if (m.isChannelPressure()) { e.type = SND_SEQ_EVENT_CHANPRESS; e.data.control.channel = ch; e.data.control.value = m.getChannelPressureValue(); }
    else if (m.isAftertouch()) { e.type = SND_SEQ_EVENT_KEYPRESS; e.data.note = { ch, (unsigned char) m.getNoteNumber(), (unsigned char) m.getAfterTouchValue(), 0, 0 }; }
    else return false;
    return true;
}

/** Writes the plugin's packed voice table to `path` (through a temporary file); 0 on success. */
int saveVoices (void* library, const juce::String& pluginName, const juce::String& path)
{
    // Both symbols are looked up in the plugin itself; a plugin that does not export them is
    // refused below. The count is checked before it is used as a size, which keeps the table read
    // to at most 128 * 128 = 16384 bytes.
    const auto* voices = static_cast<const unsigned char*> (dlsym (library, "friendly_patches"));
    const auto* count = static_cast<const int*> (dlsym (library, "friendly_patch_count"));
    if (voices == nullptr || count == nullptr || *count <= 0 || *count > 128)
        return fail (pluginName + " has no table of packed DX7 voices (friendly_patches)");
    const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    // The target is replaced only once the temporary file has been written in full, so a failed
    // write leaves an existing voice file as it was.
    juce::TemporaryFile temp (out);
    if (! temp.getFile().replaceWithData (voices, (size_t) *count * 128) || ! temp.overwriteTargetFileWithTemporary())
        return fail ("cannot write " + out.getFullPathName());
    std::printf ("dssi-render: %d voices written to %s\n", *count, out.getFullPathName().toRawUTF8());
    return 0;
}
/** Writes the packed voices of `path` (bare 128-byte voices one after another) over the first
    entries of the plugin's voice table, before the plugin starts; 0 on success. */
int loadVoices (void* library, const juce::String& pluginName, const juce::String& path)
{
    // The pointer is not const here because the plugin's own table, in the memory of the loaded
    // library, is overwritten. The plugin's file on disk does not change.
    auto* voices = static_cast<unsigned char*> (dlsym (library, "friendly_patches"));
    const auto* count = static_cast<const int*> (dlsym (library, "friendly_patch_count"));
    if (voices == nullptr || count == nullptr || *count <= 0 || *count > 128)
        return fail (pluginName + " has no table of packed DX7 voices (friendly_patches)");
    juce::MemoryBlock data;
    const juce::File in = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    // Only whole voices are accepted: 4096 bytes are 32 voices, while 4104 bytes leave a remainder
    // of 8 and are refused.
    if (! in.loadFileAsData (data) || data.getSize() == 0 || data.getSize() % 128 != 0)
        return fail (in.getFullPathName() + ": not a file of packed 128-byte voices");
    // The smaller count wins. Extra voices in the file are ignored, and with a short file the rest
    // of the table keeps its built-in voices: 32 voices replace programs 0 to 31 only.
    const size_t n = std::min ((size_t) *count, data.getSize() / 128);
    std::memcpy (voices, data.getData(), n * 128);
    return 0;
}
} // namespace

// The plugin's life follows the LADSPA order: instantiate, connect every port, activate, run block
// by block, deactivate, cleanup. The whole render is held in memory and written afterwards, so
// that disk access stays out of the measured time.
int main (int argc, char** argv)
{
    juce::String pluginName, midiPath, outPath, label, voicesPath, loadPath;
    int program = -1, blockSize = 256;
    double rate = 48000.0, seconds = 0.0;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        // Steps `i` onto the option's value, so the loop does not read it again as an argument. A
        // missing value comes back empty; after --block that reads as 0, which the range check
        // refuses.
        auto next = [&] { return i + 1 < argc ? juce::String (argv[++i]) : juce::String(); };
        if (a == "--midi") midiPath = next();
        else if (a == "--out") outPath = next();
        else if (a == "--label") label = next();
        else if (a == "--program") program = next().getIntValue();
        else if (a == "--rate") rate = next().getDoubleValue();
        else if (a == "--block") blockSize = next().getIntValue();
        else if (a == "--seconds") seconds = next().getDoubleValue();
        else if (a == "--save-voices") voicesPath = next();
        else if (a == "--voices") loadPath = next();
        else if (pluginName.isEmpty() && ! a.startsWith ("--")) pluginName = a;
        else return fail ("unknown argument " + a);
    }
    // Saving voices needs neither a score nor an output file, so it is handled before the check
    // that demands them.
    if (pluginName.isNotEmpty() && voicesPath.isNotEmpty())
    {
        const auto file = findPlugin (pluginName);
        void* library = dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return fail ("cannot open " + file.getFullPathName() + ": " + juce::String (dlerror()));
        return saveVoices (library, file.getFileName(), voicesPath);
    }
    // The ranges are written as negated tests so that a NaN, for which every comparison is false,
    // is refused too.
    if (pluginName.isEmpty() || midiPath.isEmpty() || outPath.isEmpty() || ! (rate >= 8000.0 && rate <= 384000.0)
        || blockSize < 1 || blockSize > 16384 || ! (seconds >= 0.0 && seconds <= 3600.0))
        return fail ("usage: dssi-render PLUGIN.so --midi FILE --out FILE.wav [--label LABEL] [--program N] [--rate HZ]"
                     " [--block 1..16384] [--seconds 0..3600] [--voices FILE.syx]\n       dssi-render PLUGIN.so --save-voices FILE.syx");

    const auto pluginFile = findPlugin (pluginName);
    // RTLD_NOW makes an unresolved symbol fail here rather than during the render. The library
    // stays open until the process ends, because the descriptors and the functions called below
    // live in it.
    void* library = dlopen (pluginFile.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return fail ("cannot open " + pluginFile.getFullPathName() + ": " + juce::String (dlerror()));
    // The voices go in before `dssi_descriptor` is called or an instance exists, so whatever the
    // plugin then builds from its table uses the replaced voices.
    if (loadPath.isNotEmpty())
        if (const int r = loadVoices (library, pluginFile.getFileName(), loadPath); r != 0)
            return r;
    auto descriptorOf = reinterpret_cast<DSSI_Descriptor_Function> (dlsym (library, "dssi_descriptor"));
    if (descriptorOf == nullptr)
        return fail (pluginFile.getFullPathName() + " is not a DSSI plugin");
    const DSSI_Descriptor* dssi = nullptr;
    // Descriptors are numbered from 0 and a null one ends the list. The first match is taken, or
    // without --label the first one that can play. Requiring one of the two run functions here is
    // what lets the render loop call the second without testing it.
    for (unsigned long k = 0; const auto* d = descriptorOf (k); ++k)
        if (d->LADSPA_Plugin != nullptr && (label.isEmpty() || label == d->LADSPA_Plugin->Label)
            && (d->run_synth != nullptr || d->run_multiple_synths != nullptr))
        {
            dssi = d;
            break;
        }
    if (dssi == nullptr)
        return fail ("no DSSI instrument" + (label.isEmpty() ? juce::String() : " labelled " + label) + " in " + pluginFile.getFileName());
    const LADSPA_Descriptor* ladspa = dssi->LADSPA_Plugin;

    juce::MidiFile midiFile;
    {
        juce::FileInputStream in { juce::File::getCurrentWorkingDirectory().getChildFile (midiPath) };
        if (! in.openedOk() || ! midiFile.readFrom (in))
            return fail ("cannot read MIDI file " + midiPath);
    }
    // MIDI files store times in ticks; the frame computation in the render loop needs seconds.
    midiFile.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence events;
    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        events.addSequence (*midiFile.getTrack (t), 0.0);
    // Besides pairing notes, JUCE ends a note that is struck again before its note-off by
    // inserting one, so the event count may change here.
    events.updateMatchedPairs();
    // A score whose last event is at 10 s gives 12 s, which is 576000 frames at 48000 Hz. A
    // --seconds of 0 counts as not given.
    const double lengthSeconds = seconds > 0.0 ? seconds : events.getEndTime() + 2.0;   // room for release tails
    const auto totalFrames = (int64_t) std::ceil (lengthSeconds * rate);

    LADSPA_Handle handle = ladspa->instantiate (ladspa, (unsigned long) rate);
    if (handle == nullptr)
        return fail ("the plugin refused to start at " + juce::String (rate) + " Hz");

    const auto block = (unsigned long) blockSize;
    std::vector<std::vector<float>> outputs;
    // Sized for all ports at once because the plugin keeps the addresses of these values: growing
    // the vector later would leave it with dangling pointers.
    std::vector<LADSPA_Data> controls (ladspa->PortCount, 0.0f);
    // One silent block shared by every audio input, as a synth is given no sound to process.
    std::vector<float> scratch (block, 0.0f);
    for (unsigned long p = 0; p < ladspa->PortCount; ++p)
    {
        const auto pd = ladspa->PortDescriptors[p];
        if (LADSPA_IS_PORT_AUDIO (pd))
        {
            if (LADSPA_IS_PORT_OUTPUT (pd))
            {
                outputs.emplace_back (block, 0.0f);
                ladspa->connect_port (handle, p, outputs.back().data());
            }
            else
                ladspa->connect_port (handle, p, scratch.data());
        }
        else
        {
            controls[p] = defaultValue (ladspa->PortRangeHints[p], rate);
            ladspa->connect_port (handle, p, &controls[p]);
        }
    }
    if (outputs.empty())
        return fail ("the plugin has no audio output");
    // Outputs are connected after the vector stops growing: connect them again to the final storage.
    {
        // Walks the ports in the same order as the loop above, so the o-th audio output port gets
        // the o-th buffer.
        size_t o = 0;
        for (unsigned long p = 0; p < ladspa->PortCount; ++p)
            if (LADSPA_IS_PORT_AUDIO (ladspa->PortDescriptors[p]) && LADSPA_IS_PORT_OUTPUT (ladspa->PortDescriptors[p]))
                ladspa->connect_port (handle, p, outputs[o++].data());
    }

    if (ladspa->activate != nullptr)
        ladspa->activate (handle);
    juce::String programName;
    // Programs are numbered in one run across banks of 128: program 130 is bank 1, number 2. The
    // selection is made before the first block so that it applies from the first note.
    if (program >= 0 && dssi->select_program != nullptr)
    {
        const auto bank = (unsigned long) (program / 128), number = (unsigned long) (program % 128);
        dssi->select_program (handle, bank, number);
        // This search only finds the name for the final line. A program missing from the plugin's
        // list has still been requested and simply prints no name.
        if (dssi->get_program != nullptr)
            for (unsigned long k = 0; const auto* d = dssi->get_program (handle, k); ++k)
                if (d->Bank == bank && d->Program == number)
                {
                    programName = d->Name != nullptr ? juce::String (d->Name) : juce::String();
                    break;
                }
    }

    // The file is mono or stereo: further outputs are rendered, since their ports must be
    // connected, but not kept.
    const int channels = std::min<int> ((int) outputs.size(), 2);
    juce::AudioBuffer<float> audio (channels, (int) totalFrames);
    audio.clear();
    std::vector<snd_seq_event_t> blockEvents;
    // Reserved before the clock starts, so blocks of up to 4096 events need no allocation inside
    // the timed loop.
    blockEvents.reserve (4096);
    int nextEvent = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int64_t pos = 0; pos < totalFrames; pos += (int64_t) block)
    {
        // The last block may be shorter: 48000 frames in blocks of 256 end with one of 128.
        const auto n = (unsigned long) std::min<int64_t> ((int64_t) block, totalFrames - pos);
        blockEvents.clear();
        while (nextEvent < events.getNumEvents())
        {
            const auto& m = events.getEventPointer (nextEvent)->message;
            // At 48000 Hz an event at 0.01 s falls on frame 480. The block at 0 leaves it waiting,
            // and the block at 256 sends it with offset 224.
            const auto frame = (int64_t) std::llround (m.getTimeStamp() * rate);
            if (frame >= pos + (int64_t) n)
                break;
            snd_seq_event_t e;
            if (toEvent (m, e))
            {
                // DSSI reads `time.tick` as the frame offset inside the block, not as a musical
                // tick. The field is unsigned, so a time before the block is raised to 0 instead
                // of wrapping to a huge offset.
                e.time.tick = (unsigned int) std::max<int64_t> (0, frame - pos);
                blockEvents.push_back (e);
            }
            // Advances for skipped messages as well; otherwise the first one `toEvent` rejects
            // would hold this loop for ever.
            ++nextEvent;
        }
        if (dssi->run_synth != nullptr)
            dssi->run_synth (handle, n, blockEvents.data(), (unsigned long) blockEvents.size());
        else
        {
            // This call takes arrays with one entry per instance, hence the addresses of a single
            // handle, event pointer and count.
            auto* events0 = blockEvents.data();
            auto count0 = (unsigned long) blockEvents.size();
            dssi->run_multiple_synths (1, &handle, n, &events0, &count0);
        }
        // Copied after each run because the next block overwrites the same buffers. Only `n`
        // frames are taken, so a short last block stays inside `audio`.
        for (int c = 0; c < channels; ++c)
            audio.copyFrom (c, (int) pos, outputs[(size_t) c].data(), (int) n);
    }
    // Read before the plugin is shut down and the file written: the figure covers event
    // conversion, the plugin and the copying, not loading or disk access.
    const auto renderMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count();

    if (ladspa->deactivate != nullptr)
        ladspa->deactivate (handle);
    ladspa->cleanup (handle);

    const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);
    // The partial file sits beside the target, and the move replaces the target only after a
    // complete write. A leftover one is deleted first because JUCE's FileOutputStream appends to
    // an existing file.
    const juce::File temp = out.getSiblingFile (out.getFileName() + ".part");
    temp.deleteFile();
    {
        // The inner scope matters: destroying the writer completes the WAV header and closes the
        // file, which must happen before the move.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (temp), rate,
                                                                              (unsigned int) channels, 24, {}, 0));
        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            // Closes the file before deleting it.
            writer.reset();
            temp.deleteFile();
            return fail ("cannot write " + out.getFullPathName());
        }
    }
    if (! temp.moveFileTo (out))
        return fail ("cannot write " + out.getFullPathName());
    std::printf ("dssi-render: %s%s, %.1f s of audio in %.0f ms\n", ladspa->Label,
                 programName.isEmpty() ? "" : (" program \"" + programName + "\"").toRawUTF8(), lengthSeconds, renderMs);
    return 0;
}
