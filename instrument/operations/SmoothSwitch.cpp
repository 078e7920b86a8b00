#include "instrument/operations/SmoothSwitch.h"
#include "instrument/PluginProcessor.h"
#include "engines/sampler/SF2BankCache.h"
#include "instrument/document/LayersXml.h"
#include "instrument/document/StagedDocument.h"
#include "core/realtime/DeferredRelease.h"

SmoothSwitch::SmoothSwitch (OndavellProcessor& p) : processor (p) {}

SmoothSwitch::~SmoothSwitch()
{
    stopTimer();
}

void SmoothSwitch::request (const juce::XmlElement& document, std::function<void()> done)
{
    // The document's SoundFonts are read and their presets' samples built while the old sound
    // still plays: the silent part of the switch then only installs them. The bank scope that
    // holds them lives as long as the step (inside its completion), until the document is applied.
    auto banks = std::make_shared<SF2BankCache::Scope>();
    LayersXml::prepareBanks (document);
    // So are the parts the staged document reads from the copy that will be applied.
    Step step;
    step.copy = std::make_shared<const juce::XmlElement> (document);
    step.staged = std::make_shared<StagedDocument> (*step.copy, processor.getSampleRate(), processor.getBlockSize());

    // The target is set before the count is read: a block counted after this read ended silent
    // with the target at 0, and every later block stays silent while switches are pending.
    processor.masterGainTarget.store (0.0f);
    step.done = [banks = std::move (banks), done = std::move (done)] {
        if (done)
            done();
    };
    step.silentMark = processor.silentBlockCount.load();
    pending.push_back (std::move (step));
    if (! isTimerRunning())
        startTimer (tickMs);
}

bool SmoothSwitch::mayApply (const Step& step) const noexcept
{
    if ((int32_t) (processor.silentBlockCount.load() - step.silentMark) > 0)
        return true;
    return juce::Time::getMillisecondCounter() - processor.lastBlockEndMs.load() >= idleMs;
}

void SmoothSwitch::timerCallback()
{
    while (! pending.empty() && mayApply (pending.front()))
    {
        // Taken off the queue first: a completion may request the next switch.
        Step step = std::move (pending.front());
        pending.pop_front();
        DeferredRelease::Hold hold;
        const double start = juce::Time::getMillisecondCounterHiRes();
        processor.applyStateXml (*step.copy, step.staged.get());
        applyMs = juce::Time::getMillisecondCounterHiRes() - start;
        if (pending.empty())
            processor.masterGainTarget.store (1.0f);
        // What the old preset let go of (its samples and banks) is freed on a worker once the
        // fade-in has played: two blocks ended after this point, or no block running.
        DeferredRelease::freeOnWorker (hold.take(), [&p = processor, from = juce::Time::getMillisecondCounter(),
                                                     mark = processor.blocksEnded.load()]
        {
            if (p.blocksEnded.load() - mark >= 2)
                return true;
            return juce::Time::getMillisecondCounter() - juce::jmax (from, p.lastBlockEndMs.load()) >= idleMs;
        });
        if (step.done)
            step.done();
    }
    if (pending.empty())
        stopTimer();
}
