#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/routing/MpeKnobRow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

class OndavellProcessor;

/** The "MPE · LFO · ENV" section of the routing page: one row per (record, source) of the
    instrument whose depth is not zero, from the catalogue, filtered by the shared routing filter.
    The rows share one 66 ms poll, which runs only while the browser is showing.
    Thread: message. */
class MpeKnobBrowser : public juce::Component, private PollTicker::Client
{
public:
    explicit MpeKnobBrowser (OndavellProcessor&);
    ~MpeKnobBrowser() override;

    std::function<void()> onEdit, onLayoutChange;

    /** Rebuilds every row from a fresh catalogue, then applies the filter. */
    void refresh();
    /** refresh() on a later turn of the message loop, when the browser still exists. */
    void reconstruireBientot();
    /** Shows the rows the shared filter accepts, one under the other from y 50. */
    void appliquerFiltre();

    const std::vector<std::unique_ptr<MpeKnobRow>>& getRows() const noexcept { return rows; }
    int getVisibleCount() const noexcept { return visibleCount; }
    /** The layer tag of a row: "LFO·ARP" for LFO and arpeggiator rows, else its group. */
    static juce::String layerOf (const MpeKnobRow&);
    bool occupe() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool frameTick() override;
    void placer();

    OndavellProcessor& processor;
    std::vector<MpeKnobEntry> entries;
    std::vector<std::unique_ptr<MpeKnobRow>> rows;
    int visibleCount = 0;
    juce::WeakReference<MpeKnobBrowser>::Master masterReference;
    friend class juce::WeakReference<MpeKnobBrowser>;
    /** The rows' poll, while the browser shows; declared last, so it leaves before the rows go. */
    PollWhileShowing showingPoll { *this, *this, 66 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MpeKnobBrowser)
};
