#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "instrument/LiveReadings.h"
#include "instrument/MixerValues.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/Page.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/SceneKey.h"
#include "ui/mixer/ChannelStrip.h"
#include "ui/mixer/GlobalPerfPanel.h"
#include <array>
#include <functional>

class OndavellProcessor;

/** The MIXER tab: sixteen strips side by side (sampler, synth and physical layers 1-4, DNA and
    master in a viewport, which scrolls only when the page is too narrow for them; GROUP A and B
    stand fixed on the right) and the global
    performance column at the far right. Titles follow the processor every 250 ms; sampler and
    synth strips can be renamed; Ctrl-clicked strips move their faders together; a header toggle
    switches every meter between left/right peaks and peak plus loudness. Thread: message. */
class MixerEditor : public juce::Component, public Page, private PollTicker::Client
{
public:
    explicit MixerEditor (OndavellProcessor&);
    ~MixerEditor() override;

    /** Set by the owner: open the page of sampler, synth or physical layer 0-3, or of the DNA engine. */
    std::function<void (int)> onEditSamplerLayer, onEditSynthLayer, onEditPhysicalLayer;
    std::function<void()> onEditDna;

    /** Recomputes the twelve layer strips' titles; a strip repaints only when its title changed.
        Returns whether any title changed. */
    bool refreshLayerLabels();
    /** Asks for a new name of sampler (or synth) layer `layer`'s strip, starting from its title. */
    void promptRenameStrip (int layer, bool synth);
    /** Every strip in the gang order: S1-S4, M1-M4, P1-P4, DNA, GROUP A, GROUP B, MASTER. */
    std::array<ChannelStrip*, 16> allStrips();

    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override;
    void setPageShown (bool shown) override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    /** The next paint draws the page's backdrop, header and frame afresh. */
    void forgetPicture() noexcept { backdrop.forget(); }

    /** A strip's width range, the gap between strips and the gap before the two groups. */
    static constexpr int minimumStripWidth = 72, maximumStripWidth = 110, stripGap = 6, groupsGap = 14;
    /** The strips' width for the room beside the performance column: sixteen fit when they can. */
    static int stripWidthFor (int room);
    /** Width of the fourteen scrolling strips of this width with their gaps. */
    static int stripsWidthFor (int stripWidth);

    OndavellProcessor& processor;   ///< the strips' rows and titles
    MixerValues mixer;
    LiveReadings readings;
    /** The fourteen strips' view: it stops on a strip's left edge, so no strip shows cut at its edges. */
    struct StripView : juce::Viewport
    {
        int pitch = minimumStripWidth + stripGap;   ///< a strip's width and its gap, as laid out
        void visibleAreaChanged (const juce::Rectangle<int>& shown) override;
    };
    StripView viewport;
    juce::Component content;
    /** In the order S1-S4, M1-M4, P1-P4, DNA, MASTER, GROUP A, GROUP B. */
    std::array<ChannelStrip, 16> strips;
    GlobalPerfPanel perfPanel;
    std::array<float, 16> grabVolumes {};
    bool meterModeLR = true;
    juce::TextButton meterModeButton { "L/R" };

private:
    /** The backdrop around the strips, the header and the frame. */
    void paintBackdrop (juce::Graphics&);
    void colourMeterModeButton();
    /** What paintBackdrop draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture backdrop;
    SceneKey backdropKey;

    bool frameTick() override { return refreshLayerLabels(); }
    void bindStrip (int s);
    void grabAll();
    void gangDrag (ChannelStrip& source, float change);
    /** The re-read of the layer names, while the page shows. */
    PollWhileShowing showingPoll { *this, *this, 250 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerEditor)
};
