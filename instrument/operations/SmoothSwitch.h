#pragma once
#include <juce_events/juce_events.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class OndavellProcessor;
class StagedDocument;

/** The processor's pending smooth switches: documents waiting for the output to go silent.

    A request keeps a deep copy of the document, reads ahead what can be read before it is applied
    (its SoundFonts and their presets' samples, the physical engines' values, the effect objects
    of its chains: StagedDocument),
    then sets the output gain target to 0 and notes the
    road's silent-block count. A short timer applies the pending documents in call order, each once
    the road has finished a block at gain 0 with a target of 0 after its request (from then on every
    block is silent while the target stays 0), or at once when no block has run for `idleMs` (device
    stopped or not prepared). The target returns to 1 after the last pending document; every
    completion runs, after its own document.
    Thread: message. */
class SmoothSwitch : private juce::Timer
{
public:
    /** No block for this long means no audio is running. */
    static constexpr uint32_t idleMs = 100;
    /** Period of the pending step's check. */
    static constexpr int tickMs = 2;

    explicit SmoothSwitch (OndavellProcessor& processor);
    ~SmoothSwitch() override;

    /** Queues `document` (copied) and `done` (may be empty); silences the output. Thread: message. */
    void request (const juce::XmlElement& document, std::function<void()> done);
    /** Switches requested and not applied yet. Thread: message. */
    int pendingCount() const noexcept { return (int) pending.size(); }
    /** How long the last switch's apply took (ms): the work done while the output is silent. */
    double lastApplyMs() const noexcept { return applyMs; }

private:
    struct Step
    {
        std::shared_ptr<const juce::XmlElement> copy;
        std::shared_ptr<StagedDocument> staged;   ///< read from `copy` before the fade
        std::function<void()> done;
        uint32_t silentMark = 0;   ///< the road's silent-block count when the output was silenced
    };

    void timerCallback() override;
    bool mayApply (const Step& step) const noexcept;

    OndavellProcessor& processor;
    std::deque<Step> pending;
    double applyMs = 0.0;
};
