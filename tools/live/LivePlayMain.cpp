// ondavell-live-play: plays a MIDI file into a JACK instrument's MIDI input and records two of its
// outputs, on a running JACK server (bench/live.sh runs the application and fluidsynth through it).
//
//   ondavell-live-play --midi FILE --to PORT --left PORT --right PORT [--tail S] [--out FILE.wav]
//
// It waits (at most 30 s) for the three ports, plays the file from half a second ahead, and prints
// one line: the notes played, the server's xruns while they played, the events it wrote late, the
// server's DSP load (mean and largest sample, percent) and the recording's RMS level in dBFS.
// Exit 0 when the whole recording was taken, 1 otherwise, 2 on bad arguments.
#include "tools/live/LiveRig.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <iostream>

namespace
{
int fail (const juce::String& why, int code)
{
    std::cerr << "ondavell-live-play: " << why << "\n";
    return code;
}
} // namespace

int main (int argc, char** argv)
{
    juce::String midiPath, to, left, right, outPath;
    double tail = 1.0;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        const juce::String v = i + 1 < argc ? juce::String (argv[i + 1]) : juce::String();
        if (a == "--midi") midiPath = v;
        else if (a == "--to") to = v;
        else if (a == "--left") left = v;
        else if (a == "--right") right = v;
        else if (a == "--tail") tail = v.getDoubleValue();
        else if (a == "--out") outPath = v;
        else return fail ("unknown option " + a + "\nusage: ondavell-live-play --midi FILE --to PORT --left PORT --right PORT [--tail S] [--out FILE.wav]", 2);
        ++i;
    }
    if (midiPath.isEmpty() || to.isEmpty() || left.isEmpty() || right.isEmpty() || tail < 0.0 || tail > 60.0)
        return fail ("--midi, --to, --left and --right are needed (--tail 0..60 s)", 2);

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    juce::FileInputStream in (cwd.getChildFile (midiPath));
    juce::MidiFile file;
    if (! in.openedOk() || ! file.readFrom (in))
        return fail (midiPath + ": not a MIDI file that can be read", 2);
    file.convertTimestampTicksToSeconds();

    live::LiveRig rig;
    juce::String why;
    if (! rig.open (why))
        return fail (why, 1);
    if (! rig.waitForPorts ({ to, left, right }, 30000))
        return fail ("the ports " + to + ", " + left + " and " + right + " did not appear within 30 s", 1);
    if (! rig.connect (to, left, right, why))
        return fail (why, 1);

    std::vector<live::LiveRig::Event> events;
    double end = 0.0;
    int notes = 0;
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* e : *file.getTrack (t))
        {
            const auto& m = e->message;
            if (m.isMetaEvent() || m.isSysEx() || m.getRawDataSize() > 3)
                continue;
            live::LiveRig::Event ev { (juce::int64) std::llround (m.getTimeStamp() * rig.rate()), {}, m.getRawDataSize() };
            std::copy (m.getRawData(), m.getRawData() + ev.size, ev.bytes);
            events.push_back (ev);
            notes += m.isNoteOn() ? 1 : 0;
            end = std::max (end, m.getTimeStamp());
        }
    std::stable_sort (events.begin(), events.end(), [] (const auto& a, const auto& b) { return a.frame < b.frame; });
    const auto frames = (juce::int64) std::llround ((end + tail) * rig.rate());
    rig.play (std::move (events), frames);
    // A loaded machine's server can run slower than the clock: twice the length and 30 s at most.
    if (! rig.waitDone ((int) ((end + tail) * 2000.0) + 30000))
        return fail ("the recording did not end within twice the file's length and 30 s", 1);

    double sum = 0.0;
    for (int c = 0; c < 2; ++c)
        for (float x : rig.recorded (c))
            sum += (double) x * x;
    const double rms = std::sqrt (sum / (2.0 * (double) std::max<juce::int64> (1, frames)));
    if (outPath.isNotEmpty())
    {
        const auto target = cwd.getChildFile (outPath);
        juce::TemporaryFile temp (target);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (temp.getFile()),
                                                                               rig.rate(), 2, 24, {}, 0));
        const float* channels[2] = { rig.recorded (0).data(), rig.recorded (1).data() };
        const bool written = writer != nullptr && writer->writeFromFloatArrays (channels, 2, (int) frames);
        writer.reset();
        if (! written || ! temp.overwriteTargetFileWithTemporary())
            return fail ("cannot write " + target.getFullPathName(), 1);
    }
    std::cout << "notes " << notes << " xruns " << rig.xrunsWhilePlaying() << " late-events " << rig.lateEvents()
              << " dsp mean " << juce::String (rig.meanLoad(), 1) << " % max " << juce::String (rig.maxLoad(), 1)
              << " % rms " << juce::String (rms > 0.0 ? 20.0 * std::log10 (rms) : -999.0, 1) << " dBFS" << std::endl;
    return 0;
}
