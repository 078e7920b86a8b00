/*
 * Each start takes a new generation number; the worker fills a list and posts it to the message
 * thread, where it is delivered only if that number is still current. The shared state is read and
 * changed on the message thread alone, so it needs no lock.
 */
#include "ui/bank/MyPresetListReader.h"

MyPresetListReader::~MyPresetListReader()
{
    stop();
}

void MyPresetListReader::stop()
{
    worker = nullptr;
}

void MyPresetListReader::cancel() noexcept
{
    ++state->generation;
    // Cleared here because the stale read will return without clearing it.
    state->reading = false;
}

void MyPresetListReader::start (const juce::File& folder, bool ratedOnly, std::function<void (MyPresetList&&)> done)
{
    const auto generation = ++state->generation;
    state->reading = true;
    if (worker == nullptr)
        worker = std::make_unique<juce::ThreadPool> (1);
    std::weak_ptr<State> weak (state);
    worker->addJob ([weak, folder, ratedOnly, generation, done = std::move (done)]
    {
        auto list = std::make_shared<MyPresetList>();
        list->rebuild (folder, ratedOnly, {});
        juce::MessageManager::callAsync ([weak, list, generation, done]
        {
            const auto s = weak.lock();
            if (s != nullptr && s->generation == generation)
            {
                s->reading = false;
                done (std::move (*list));
            }
        });
    });
}
