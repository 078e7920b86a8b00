// The edit history's change count in the real editor: every kind of edit moves it, an untouched
// editor leaves it still, and the history then reads no state until something moves it again.
#include "PresetEditorTest.h"
#include "core/events/EditCounter.h"
#include "core/events/JobRunner.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "ui/kit/PeerInput.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/ModulatableSlider.h"
#include <gtest/gtest.h>
#include "ui/presetbar/PresetBar.h"

namespace
{
struct HistoryCountTest : PresetEditorTest
{
    PresetBar& bar() { return ed().getPresetBar(); }
    HistoriqueEdition& history() { return bar().getHistory(); }
    std::uint32_t count() { return history().compteur(); }

    /** Lets the editor's start-up work finish and the mouse state settle. */
    void settle()
    {
        guitest::runFor (300);
        count();
    }
};
} // namespace

TEST_F (HistoryCountTest, EveryKindOfEditMovesTheCountAndAnUntouchedEditorDoesNot)
{
    settle();
    const auto still = count();
    guitest::runFor (400);
    EXPECT_EQ (count(), still) << "the untouched editor moved the count";

    std::atomic<float> value { 0.2f };
    ModulatableSlider knob;
    bindKnob (knob, ParamRef::of ({ "t", "T", "", 0.0, 0.0, 1.0 }, value, nullptr));
    JobRunner worker { "history count" };
    audioProcessor (p()).prepareToPlay (48000.0, 256);

    struct Edit
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Edit> edits {
        { "a click in the editor", [&] { guitest::click (bar().undoButton); } },
        { "a wheel move over the editor", [&]
          {
              juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
              auto pos = ed().getTopLevelComponent()->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()).toFloat();
              ed().getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, pos,
                                                juce::Time::currentTimeMillis(), wheel);
          } },
        { "a button held down", [&] { guitest::press (bar().undoButton, { 2, 2 }); } },
        { "a knob turned", [&] { knob.setValue (0.7, juce::sendNotificationSync); } },
        { "a key pressed in the editor", [&] { PeerInput::press (ed(), juce::KeyPress ('q')); } },
        { "a menu open", [&]
          {
              juce::PopupMenu menu;
              menu.addItem (1, "One");
              menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&bar().menuButton));
              // The menu's window comes up on a later turn of the loop; a busy machine takes longer.
              ASSERT_TRUE (guitest::runUntil ([] {
                  auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
                  return modal != nullptr && modal->getNumModalComponents() > 0;
              }));
          } },
        { "a controller into the processor", [&]
          {
              juce::AudioBuffer<float> b (2, 256);
              juce::MidiBuffer midi;
              midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 90), 0);
              audioProcessor (p()).processBlock (b, midi);
          } },
        { "a whole-state switch", [&] { ed().getService().resetInstrument(); } },
        { "a background job handed back", [&]
          {
              std::atomic<bool> done { false };
              worker.submit ({}, [&done] (const std::atomic<bool>&) { done = true; });
              ASSERT_TRUE (guitest::runUntil ([&] { return done.load() && ! worker.occupe(); }));
          } },
    };
    for (const auto& e : edits)
    {
        const auto before = count();
        e.act();
        EXPECT_NE (count(), before) << e.what;
        // Undo what was left open, then settle again.
        guitest::release (bar().undoButton, { 2, 2 });
        juce::PopupMenu::dismissAllActiveMenus();
        settle();
    }

    // A text field with the keyboard keeps the count moving (what is typed lands on Return).
    juce::TextEditor field;
    field.setBounds (0, 0, 80, 20);
    ed().addAndMakeVisible (field);
    field.grabKeyboardFocus();
    if (field.hasKeyboardFocus (false))
    {
        const auto before = count();
        EXPECT_NE (count(), before) << "a focused text field";
    }
    ed().removeChildComponent (&field);
}

TEST_F (HistoryCountTest, AnIdleEditorTakesNoSnapshotUntilAnEditMovesTheCount)
{
    settle();
    auto& h = history();
    // Driven by hand on a fake clock: the ticker's own ticks see the same clock and change nothing.
    double now = juce::Time::getMillisecondCounterHiRes();
    h.horloge = [&now] { return now; };
    int reads = 0;
    const auto snapshot = bar().getHistorySnapshot;
    bar().getHistorySnapshot = [&] { ++reads; return snapshot(); };
    const auto tickFor = [&] (double ms)
    {
        for (double t = 0; t < ms; t += HistoriqueEdition::periodeMs)
        {
            now += HistoriqueEdition::periodeMs;
            h.tic();
        }
    };

    tickFor (HistoriqueEdition::veilleMs + 2000);
    const int size = h.getSize();
    ASSERT_GE (size, 1) << "the start-up state is recorded";
    reads = 0;
    tickFor (30000);
    EXPECT_EQ (reads, 0) << "idle ticks took a snapshot";

    // A knob of the instrument turned: the next period records it.
    auto& attack = ModulationRecords (p()).modEnvs[0].attack;
    attack = attack.load() + 0.25f;
    EditCounter::bump();
    tickFor (2000);
    EXPECT_GT (reads, 0);
    EXPECT_EQ (h.getSize(), size + 1);
    bar().getHistorySnapshot = snapshot;
    h.horloge = nullptr;
}
