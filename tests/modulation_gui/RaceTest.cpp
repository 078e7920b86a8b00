// Edits from the widgets while a processor's audio road runs on another thread and reads the same
// records. Meant for the thread-sanitizer build (it reports any unsynchronised access); in the
// normal build it checks that the road keeps rendering finite audio throughout.
#include "WidgetTestSupport.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "support/TestSupport.h"
#include "ui/modulation/KeyCurveEditor.h"
#include "ui/modulation/ModulationMenus.h"
#include <thread>

using namespace widgettest;

namespace
{
// A mouse event with separate current and press positions. The dragged flag follows from the two
// being different, so a press or a release on the spot counts as no drag.
juce::MouseEvent evenement (juce::Component& c, juce::Point<float> pos, juce::Point<float> down, juce::ModifierKeys mods)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time::getCurrentTime(), down, juce::Time::getCurrentTime(), 1, pos != down);
}
} // namespace

TEST (Races, WidgetEditsWhileTheRoadReadsTheSameRecords)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (48000.0, 256);
    // The processor is prepared before the audio thread starts and released after it has joined,
    // so neither call overlaps processBlock.
    p.prepareToPlay (48000.0, 256);
    auto& master = MixerValues (*owned).masterVolumeMod;
    auto& cutoff = SoundEngines (*owned).synthLayers[0].params.cutoffMod;
    cutoff.keyFollow.store (0.5f);

    std::atomic<bool> stop { false }, finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        int n = 0;
        while (! stop.load())
        {
            midi.clear();
            // A cycle of 40 blocks: a note on at block 0, all notes off at block 20. The note
            // climbs by one per cycle, from 48 to 71, then starts over.
            if (n % 40 == 0) midi.addEvent (juce::MidiMessage::noteOn (2, 48 + (n / 40) % 24, (juce::uint8) 100), 0);
            if (n % 40 == 20) midi.addEvent (juce::MidiMessage::allNotesOff (2), 0);
            buffer.clear();
            p.processBlock (buffer, midi);
            // The flag is set to false and not back, so one bad block is remembered to the end.
            if (! testsupport::allFinite (buffer)) finite = false;
            ++n;
            blocks = n;
        }
    });

    // The master volume knob: ring drags and menu edits.
    ModulationTarget masterTarget { "Volume", "", -1.0f, 1.0f, &master, {} };
    ModulatableSlider knob;
    // The knob keeps a pointer to the target, which is declared first and so outlives it.
    knob.target = &masterTarget;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setSize (80, 80);
    // The synth cutoff's key curve.
    KeyCurveEditor curve (&cutoff);
    curve.setSize (260, 100);

    // Edits for 1.5 s and at least 50 audio blocks; a stalled audio thread ends the edits at the bound.
    const auto start = juce::Time::getMillisecondCounter();
    // The unsigned subtraction stays right even if the millisecond counter wraps during the run.
    const auto elapsed = [start] { return (int) (juce::Time::getMillisecondCounter() - start); };
    constexpr int boundMs = 120000;
    int round = 0;
    while ((elapsed() < 1500 || blocks.load() < 50) && elapsed() < boundMs)
    {
        // The amounts are stored in each round and the knob is painted before its rings are read.
        // The press then lands on the first ring, one radius to the right of the centre; even
        // rounds drag up, odd rounds down.
        master.pressure.store (0.3f);
        master.lfo[round % 4].store (0.2f);
        guitest::paint (knob);
        if (! knob.depthRings.rings.empty())
        {
            const auto c = knob.depthRings.ringsCentre();
            const juce::Point<float> on (c.x + knob.depthRings.rings[0].radius, c.y);
            const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            knob.mouseDown (evenement (knob, on, on, left));
            for (int dy = 0; dy < 60; dy += 6)
                knob.mouseDrag (evenement (knob, on.translated (0.0f, (float) (round % 2 ? dy : -dy)), on, left));
            knob.mouseUp (evenement (knob, on, on, {}));
        }
        ModulationMenus::applyModulation (knob, 300 + round % 4);
        ModulationMenus::applyModulation (knob, 801);
        if (round % 5 == 0) ModulationMenus::applyModulation (knob, 810);
        curve.lastKey = -1;
        // Twenty points at scattered heights, for example y = 91 at x = 13 in round 0, so the
        // stroke rewrites long runs of keys.
        for (int x = 0; x < 260; x += 13)
            curve.dessiner ({ (float) x, (float) ((x * 7 + round) % 100) });
        curve.applyPreset (1 + round % 5);
        ++round;
    }
    stop = true;
    // Joined before the results are judged. No ASSERT stands between the thread's start and this
    // line: returning early with a joinable std::thread would end the process.
    audio.join();
    EXPECT_GE (blocks.load(), 50) << testsupport::timedOut ("50 audio blocks beside the edits", boundMs);
    EXPECT_TRUE (finite.load());
    // More than five rounds means that the five presets and the four LFO slots have been used.
    EXPECT_GT (round, 5);
    p.releaseResources();
}
