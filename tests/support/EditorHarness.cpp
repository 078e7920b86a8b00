#include "support/EditorHarness.h"
#include "ui/inspect/ComponentTree.h"
#include "core/files/DamagedFiles.h"
#include "instrument/FrontPanelSide.h"

namespace guitest
{
namespace
{
/** The processor prepared at 48 kHz / 512 and its top-level editor. */
std::unique_ptr<FacadeEditor> preparerEditeur (juce::AudioProcessor& processor)
{
    tolerateXErrors();
    // Damage notices are kept for the next editor to show; one left by an earlier test of the same
    // program would otherwise reach this editor's status line at its first poll.
    DamagedFiles::takeNotices();
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    return std::unique_ptr<FacadeEditor> (dynamic_cast<FacadeEditor*> (processor.createEditorIfNeeded()));
}

/** A desktop window showing the top-level editor. */
std::unique_ptr<juce::DocumentWindow> fenetrePour (FacadeEditor& facade)
{
    auto win = std::make_unique<juce::DocumentWindow> ("Tactivane test", juce::Colours::black, 0, true);
    win->setUsingNativeTitleBar (true);
    win->setContentNonOwned (&facade, true);
    win->setVisible (true);
    runUntil ([&] { return win->isShowing() && facade.getPeer() != nullptr; }, 3000);
    // The display's real pointer goes outside the window, so the server's own crossing and motion
    // events (with no button down) never interleave with the events a test sends through the peer.
    const auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    const auto outside = win->getScreenBounds().getBottomRight() + juce::Point<int> (20, 20);
    juce::Desktop::setMousePosition ({ juce::jmin (outside.x, area.getRight() - 1), juce::jmin (outside.y, area.getBottom() - 1) });
    runFor (50);
    return win;
}
} // namespace

EditorHarness::EditorHarness (const juce::MemoryBlock& restoredState)
    : processor (*processorOwned)
{
    if (! restoredState.isEmpty())
        audioProcessor (processor).setStateInformation (restoredState.getData(), (int) restoredState.getSize());
    // The top-level editor, on its full editor's face; the front panel picks no sound.
    FrontPanelSide (processor).facadeStarted = true;
    owned = preparerEditeur (audioProcessor (processor));
    owned->showFullEditor();
    editor = &owned->editeurComplet;
    // The editor opens on the simple view; the tests drive the tabs, as after EXPERT.
    if (! editor->isFullView())
        editor->toggleView();
    win = fenetrePour (*owned);
}

FacadeHarness::FacadeHarness()
    : processor (*processorOwned)
{
    owned = preparerEditeur (audioProcessor (processor));
    facade = owned.get();
    win = fenetrePour (*facade);
    facade->panneau.arreter();
}

FacadeHarness::~FacadeHarness()
{
    win = nullptr;
    owned = nullptr;
}

EditorHarness::~EditorHarness()
{
    win = nullptr;
    owned = nullptr;
}

juce::Component* EditorHarness::find (const juce::String& path)
{
    return ComponentTree::trouver (*editor, path).component;
}
} // namespace guitest
