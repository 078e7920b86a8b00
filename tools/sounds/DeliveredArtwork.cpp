/*
 * Makes the material that goes with a sound: a square cover drawn from its name, category and
 * preview audio, and a short demo MIDI take chosen by kind. The cover uses no clock or random
 * source, so the same arguments lead to the same drawing steps. The take is built through one note
 * helper that gives successive notes different channels, so that pressure, timbre and pitch bend
 * can act on single notes.
 */
#include "tools/sounds/DeliveredArtwork.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>

namespace DeliveredArtwork
{
namespace
{
juce::Colour categoryColour (const juce::String& category)
{
    static const std::pair<const char*, juce::uint32> colours[] = {
        { "Pad", 0xff3b4fa8 }, { "Lead", 0xffc2452d }, { "Bass", 0xff2e6b4a }, { "Keys", 0xffb08a2e },
        { "Bells", 0xff6a3fa0 }, { "Strings", 0xff8a3b3b }, { "Brass", 0xffb0702e }, { "Woodwinds", 0xff4a8a6a },
        { "Guitar", 0xff8a5a2e }, { "Choir", 0xff5a6aa0 }, { "Texture", 0xff3a7a8a }, { "FX", 0xff7a2e6a },
        { "Arp", 0xff2e7aa0 }, { "Ethnic", 0xffa0602e }
    };
    for (const auto& [name, argb] : colours)
        if (category.equalsIgnoreCase (name))
            return juce::Colour (argb);
    // Categories are matched whole, ignoring case; one that is not in the table gets this neutral
    // colour.
    return juce::Colour (0xff505a6a);
}
} // namespace

juce::Image cover (const juce::String& name, const juce::String& category, const juce::AudioBuffer<float>& preview)
{
    constexpr int side = 512;
    juce::Image image (juce::Image::RGB, side, side, true);
    juce::Graphics g (image);
    const auto seed = (juce::uint32) name.hashCode();
    // The name shifts the hue a little, so sounds of one category need not look alike: a remainder
    // of 0 gives -0.06 and 96 gives about +0.059. The unsigned seed keeps the remainder from going
    // negative.
    const auto base = categoryColour (category).withRotatedHue ((float) (seed % 97) / 97.0f * 0.12f - 0.06f);
    g.setGradientFill (juce::ColourGradient (base.brighter (0.35f), 0.0f, 0.0f, base.darker (0.9f), (float) side,
                                             (float) side, false));
    g.fillAll();

    // The preview's envelope, 96 windows, as rings around the centre: loud moments reach far.
    const int windows = 96;
    const int n = preview.getNumSamples();
    const juce::Point<float> centre (side * 0.5f, side * 0.42f);
    // An empty preview skips the loop and leaves a cover without rays.
    for (int w = 0; w < windows && n > 0; ++w)
    {
        // Both bounds are computed from w, so rounding does not pile up: with n = 1000, window 1
        // covers samples 10 to 19 and window 2 samples 20 to 30. The minimum of 1 keeps a preview
        // shorter than 96 samples from giving an empty window.
        const int start = w * n / windows, length = juce::jmax (1, (w + 1) * n / windows - start);
        float level = 0.0f;
        for (int c = 0; c < preview.getNumChannels(); ++c)
            level = juce::jmax (level, preview.getRMSLevel (c, start, length));
        // The square root lifts quiet passages: a level of 0.25 gives 0.5 * 1.6 = 0.8 and a reach
        // of 176 pixels. Silence still reaches 40, just past the 34 where the lines start, and the
        // top value of 210 plus the dot's radius stays inside the upper edge, 215 pixels from the
        // centre.
        const float reach = 40.0f + 170.0f * juce::jlimit (0.0f, 1.0f, std::sqrt (level) * 1.6f);
        const float angle = juce::MathConstants<float>::twoPi * (float) w / (float) windows;
        // With y pointing down, this puts window 0 straight up and runs clockwise.
        const auto tip = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * reach;
        // Later windows are more opaque, from 0.18 to about 0.67, which tells the end of the sound
        // from its start where they meet at the top.
        g.setColour (juce::Colours::white.withAlpha (0.18f + 0.5f * (float) w / (float) windows));
        g.drawLine ({ centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * 34.0f, tip }, 3.0f);
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (tip));
    }
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.drawEllipse (juce::Rectangle<float> (60.0f, 60.0f).withCentre (centre), 2.0f);

    // This band is drawn after the rays to dim those that reach below y = 392, so the text stays
    // readable.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (0, side - 120, side, 120);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (44.0f, juce::Font::bold));
    g.drawFittedText (name, 24, side - 112, side - 48, 60, juce::Justification::centredLeft, 1);
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    g.setFont (juce::Font (24.0f));
    g.drawText (category.toUpperCase(), 24, side - 54, side - 48, 36, juce::Justification::centredLeft);
    return image;
}

// An unknown kind gets the chord take. touch scales velocities and pressure but not timing. False
// means that the temporary file could not be opened, written or moved into place.
bool writeTake (const juce::String& kind, const juce::File& file, double touch)
{
    constexpr int ticks = 480;   // a beat, 0.5 s at 120 BPM
    juce::MidiMessageSequence seq;
    seq.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    // Notes start on channel 2 because channel 1 is the master channel of a lower MPE zone.
    int channel = 2;
    const auto note = [&] (int key, double beat, double beats, int velocity, bool swell)
    {
        const double on = beat * ticks, off = (beat + beats) * ticks;
        // The timbre controller at rest before the note, as a controller sends it: a take played
        // by a player skips the input's own insertion of it, and would otherwise start each note
        // at the middle of the timbre range, where the sound was never measured.
        seq.addEvent (juce::MidiMessage::controllerEvent (channel, 74, 0), on);
        // The floor is 1 because a note-on with velocity 0 means note-off in MIDI. A touch of 0.5
        // turns 96 into 48.
        const int played = juce::jlimit (1, 127, (int) std::lround (velocity * touch));
        seq.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) played), on);
        // Pressure climbs in eight steps to 64 * touch, the last at 80 % of the note. It is
        // cleared after the note-off so that the next note on this channel does not start with it.
        if (swell)
            for (int s = 1; s <= 8; ++s)
                seq.addEvent (juce::MidiMessage::channelPressureChange (channel, juce::jlimit (0, 127, (int) std::lround (8 * s * touch))),
                                             on + (off - on) * s / 10.0);
        seq.addEvent (juce::MidiMessage::noteOff (channel, key), off);
        if (swell)
            seq.addEvent (juce::MidiMessage::channelPressureChange (channel, 0), off);
        // Channels 2 to 16 take turns, so one comes round again only after 15 notes, and a note's
        // controllers stay off its neighbours.
        channel = channel == 16 ? 2 : channel + 1;
    };

    if (kind == "melody")
    {
        const int keys[] = { 67, 69, 72, 74, 72, 69, 67, 64 };
        for (int i = 0; i < 8; ++i)
            note (keys[i], i * 0.75, i == 7 ? 2.0 : 0.7, 96, i == 7 || i == 3);
        // the last note bends up a whole tone (48 semitones of range: 2/48 of the way)
        const int last = channel == 2 ? 16 : channel - 1;
        // Eight notes have moved channel from 2 to 10, so last is 9. The bend starts with the note
        // at beat 5.25 and peaks at 6.05, where 8191 * 2 / 48 gives 341 and a wheel value of 8533.
        for (int s = 0; s <= 8; ++s)
            seq.addEvent (juce::MidiMessage::pitchWheel (last, 8192 + (int) (s * 8191.0 / 8.0 * 2.0 / 48.0)), (5.25 + 0.1 * s) * ticks);
        // The last note ends at beat 7.25, so the wheel is centred only after its note-off and the
        // held note does not slide back.
        seq.addEvent (juce::MidiMessage::pitchWheel (last, 8192), 7.5 * ticks);
    }
    else if (kind == "figure")
    {
        // A quick broken-chord figure in eighth notes with a dyad on each bar's first beat: what a
        // struck or plucked sound plays, dense enough that its preview does not fall silent
        // between its notes.
        const int keys[] = { 60, 67, 72, 64, 69, 64, 72, 67, 57, 64, 69, 60, 65, 60, 69, 64 };
        for (int i = 0; i < 16; ++i)
        {
            note (keys[i], i * 0.5, 0.45, i % 4 == 0 ? 100 : 84, false);
            // Steps 0 and 8 fall on beats 0 and 4, the two bar starts; the added lower octave is
            // held under the next few notes.
            if (i % 8 == 0)
                note (keys[i] - 12, i * 0.5, 1.9, 92, false);
        }
    }
    else if (kind == "bass")
    {
        // A bass line in octaves, each note held almost to the next.
        const int keys[] = { 36, 36, 48, 36, 39, 41, 43, 31 };
        for (int i = 0; i < 8; ++i)
        {
            note (keys[i], i * 0.75, 0.7, 100, false);
            note (keys[i] + 12, i * 0.75, 0.7, 84, false);
        }
    }
    else if (kind == "drums")
    {
        // One bar of eighth notes: key 42 on each step, 36 on beats 0 and 2, 38 on beats 1 and 3.
        // The pair after the loop lands on beat 4 and closes the take.
        for (int b = 0; b < 8; ++b)
        {
            note (42, b * 0.5, 0.25, 80, false);
            if (b % 4 == 0) note (36, b * 0.5, 0.4, 110, false);
            if (b % 4 == 2) note (38, b * 0.5, 0.4, 105, false);
        }
        note (49, 4.0, 1.0, 100, false);
        note (36, 4.0, 0.5, 110, false);
    }
    else
    {
        const int chords[4][4] = { { 60, 64, 67, 71 }, { 57, 60, 64, 67 }, { 53, 57, 60, 64 }, { 55, 59, 62, 67 } };
        // Each chord sounds for 1.9 of its 2 beats, so it is released before the next begins, and
        // its four notes swell on four separate channels.
        for (int c = 0; c < 4; ++c)
            for (int k : chords[c])
                note (k, c * 2.0, 1.9, 88, true);
    }
    seq.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticks);
    midi.addTrack (seq);
    // The target is replaced only after a complete write, so a failed one leaves an existing file
    // as it was. The inner block closes the stream first, because an open file cannot be moved on
    // some platforms.
    juce::TemporaryFile temp (file);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! midi.writeTo (out))
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace DeliveredArtwork
