// The frame's meters, the MPE monitor and the CPU profile.
#include "ui/editor/FrameMeters.h"
#include "core/settings/PluginSettings.h"
#include "ui/mixer/CpuLoadMeter.h"
#include "ui/mixer/MasterVuMeter.h"
#include "ui/mixer/MPEVisualiser.h"
#include "ui/mixer/PerfPanel.h"

// perfPanelBacking is built from *perfPanel, so perfPanel must stay declared before it in the
// class: members are built in declaration order, whatever the order of this list.
FrameMeters::FrameMeters (OndavellProcessor& p)
    : masterMeter (std::make_unique<MasterVuMeter> (p)),
      cpuMeter (std::make_unique<CpuLoadMeter> (p)),
      mpeMonitor (std::make_unique<MPEVisualiser> (p)),
      perfPanel (std::make_unique<PerfPanel> (p)),
      perfPanelBacking (*perfPanel)
{
}

FrameMeters::~FrameMeters() = default;

void FrameMeters::addTo (juce::Component& content)
{
    masterMeter->setName ("masterMeter");
    content.addAndMakeVisible (*masterMeter);
    cpuMeter->setName ("cpuMeter");
    content.addAndMakeVisible (*cpuMeter);
    perfPanel->setName ("perfPanel");
    content.addChildComponent (*perfPanel);
    perfPanelBacking.setName ("perfPanelBacking");
    content.addChildComponent (perfPanelBacking);
    cpuMeter->onClick = [this] { showPerfPanel (! perfPanel->isVisible()); };
    perfPanel->onClose = [this] { showPerfPanel (false); };
    mpeMonitor->setName ("mpeMonitor");
    content.addAndMakeVisible (*mpeMonitor);
    // The saved fold state is read before any fold event, so a layout that follows already cuts
    // the right height for the monitor.
    mpeFolded = PluginSettings::getPanneauPlie ("mpe");
    mpeMonitor->onFoldChanged = [this]
    {
        mpeFolded = mpeMonitor->folded;
        if (relayout)
            relayout();
    };
}

void FrameMeters::showPerfPanel (bool show)
{
    // Visibility changes before the relayout because placeProfile returns early for a hidden panel
    // and would leave it without its place.
    perfPanel->setVisible (show);
    if (relayout)
        relayout();
    if (show)
        perfPanel->refresh();
}

void FrameMeters::placeInTopRow (juce::Rectangle<int>& top, int meterWidth)
{
    cpuMeter->setBounds (top.removeFromRight (64).reduced (0, 4));
    top.removeFromRight (6);
    masterMeter->setBounds (top.removeFromRight (juce::jmin (top.getWidth(), meterWidth)).reduced (2, 12));
}

void FrameMeters::placeMonitor (juce::Rectangle<int>& area)
{
    // Folded, the monitor takes 24 units, else 88; the rest of `area` stays with the caller.
    mpeMonitor->setBounds (area.removeFromBottom (mpeFolded ? 24 : 88));
}

void FrameMeters::placeProfile (int width, int height)
{
    if (! perfPanel->isVisible())
        return;
    // A canvas of 1200 x 880 gives a card of 560 x 520 at (320, 180); one 500 wide gives a card
    // 460 wide.
    const int pw = juce::jmin (width, 600) - 40, ph = juce::jmin (height, 600) - 80;
    perfPanel->setBounds ((width - pw) / 2, (height - ph) / 2, pw, ph);
    // False raises the card without giving it the keyboard focus.
    perfPanel->toFront (false);
}
