// The output notice's button opens the same settings place as the gear, titled, with the devices
// and a line on what to do when no output plays.
#include "support/EditorHarness.h"
#include "support/GuiTestSupport.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/kit/OutputStatus.h"
#include "ui/kit/SettingsPanel.h"
#include <gtest/gtest.h>

namespace
{
// Searches depth first and starts with the root itself, so the first match in child order wins
// when a name occurs twice. Gives null when there is none.
juce::Component* named (juce::Component& root, const juce::String& name)
{
    if (root.getName() == name)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = named (*child, name))
            return found;
    return nullptr;
}

// Accepts null, as a `dynamic_cast` of null is null, so a search result can go straight in. The
// bracketed answer keeps a missing label apart from one that is there but empty.
juce::String labelText (juce::Component* c)
{
    auto* label = dynamic_cast<juce::Label*> (c);
    return label != nullptr ? label->getText() : juce::String ("(no such label)");
}
} // namespace

TEST (OutputNotice, ItsButtonOpensTheSettingsPlaceAtTheDevicesWithWhatToDo)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    auto& status = OutputStatus::instance();
    // Counts calls to the separate dialog, which must stay at zero: the button has to open the
    // place inside the window instead.
    int dialogs = 0;
    status.openSettings = [&dialogs] { ++dialogs; };
    // An empty component stands in for the device list, so the test does not depend on the
    // machine's audio devices.
    status.makeDeviceSelector = [] { return std::make_unique<juce::Component>(); };
    const juce::String problem = "The JACK server is not running: the sound starts when it runs.";
    // Set before the window is made, so the notice has to be there from the start and not only
    // after a change.
    status.setProblem (problem);
    {
        guitest::FacadeHarness h;
        auto& notice = h.facade->notice;
        ASSERT_TRUE (notice.isVisible());
        EXPECT_EQ (notice.message.getText(), problem);
        ASSERT_TRUE (notice.settingsButton.isVisible());
        guitest::click (notice.settingsButton);
        EXPECT_EQ (dialogs, 0) << "the button opened the separate device dialog";
        auto* place = SettingsPanel::current();
        ASSERT_NE (place, nullptr);
        EXPECT_EQ (place->getParentComponent(), h.facade);
        EXPECT_EQ (labelText (named (*place, "settingsTitle")), "SETTINGS");
        EXPECT_NE (named (*place, "deviceSelector"), nullptr);
        const auto note = labelText (named (*place, "devicesNote"));
        EXPECT_TRUE (note.startsWith (problem)) << note;
        EXPECT_TRUE (note.contains ("without a sound card, start a JACK or PipeWire server, or pick an output")) << note;
        // Closed before the problem is cleared, so the place opened next is built with the new
        // status.
        SettingsPanel::close();

        // While the output plays, the place has no such line.
        status.setProblem ({});
        SettingsPanel::open (h.panel(), "facade", FacadeEditor::panelWidth, FacadeEditor::panelHeight);
        ASSERT_NE (SettingsPanel::current(), nullptr);
        // The label must still exist and be empty; a missing one would give "(no such label)" and
        // fail.
        EXPECT_EQ (labelText (named (*SettingsPanel::current(), "devicesNote")), "");
        SettingsPanel::close();
    }
    // The status object is shared and outlives this test, while the callback refers to the local
    // counter, so it must not stay behind.
    status.openSettings = nullptr;
    status.makeDeviceSelector = nullptr;
}

TEST (OutputNotice, HasItsOwnRowUnderEitherFaceAtEverySize)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    auto& status = OutputStatus::instance();
    status.setProblem ("No audio output is open.");
    {
        guitest::FacadeHarness h;
        auto& notice = h.facade->notice;
        ASSERT_TRUE (notice.isVisible());
        // The order matters: the front panel comes first, as the loop switches to the full editor
        // and never back.
        for (const bool full : { false, true })
        {
            if (full)
                h.facade->showFullEditor();
            // Taken after the switch, so each face is tried at its own starting size and then at
            // 1000 by 700.
            const auto start = h.facade->getBounds();
            for (const auto size : { start.withZeroOrigin(), juce::Rectangle<int> (1000, 700) })
            {
                h.facade->setSize (size.getWidth(), size.getHeight());
                guitest::runFor (30);
                ASSERT_EQ (notice.getBottom(), h.facade->getHeight());
                EXPECT_EQ (h.facade->faceArea().getBottom(), notice.getY());
                // Screen coordinates, because the face and the notice may have different parents
                // and their own bounds would not compare.
                const int top = notice.getScreenBounds().getY();
                // The face ends where the notice's row starts: the keyboard of the full editor, the
                // front panel's foot.
                auto* face = full ? named (*h.facade, "keyboard") : (juce::Component*) &h.panel();
                ASSERT_NE (face, nullptr);
                EXPECT_LE (face->getScreenBounds().getBottom(), top)
                    << (full ? "keyboard" : "front panel") << " at " << size.toString() << ": "
                    << face->getScreenBounds().toString() << " over the notice from y " << top;
                // Without this, a face squeezed to no height would pass the check above.
                EXPECT_GT (face->getScreenBounds().getHeight(), 0);
            }
        }
        // Once the output plays, the face has the whole window again.
        status.setProblem ({});
        // Waits for the notice to go, since its hiding may come a little after the status changes;
        // the face's area is only compared then.
        ASSERT_TRUE (guitest::waitFor ("the notice hidden", [&notice] { return ! notice.isVisible(); }));
        EXPECT_EQ (h.facade->faceArea(), h.facade->getLocalBounds());
    }
}
