/*
 * Keeps a packed table of voices in the first `count` slots, each tagged with the note-on time its
 * voice had when the fade began. An entry counts only while that tag still matches an active
 * voice, so a voice that ended or was reused is passed over without having to report it. render()
 * moves an entry's `done` forward and may stop its voice, but leaves the entry in the table;
 * dropFinished() is what removes it.
 */
#include "engines/common/StealFade.h"
#include <algorithm>
#include <cmath>

void StealFade::setSampleRate (double rate) noexcept
{
    // At 48000 Hz this gives 240 samples. The floor of 1 matters because gainAt divides by the
    // length.
    length = rate > 0.0 ? std::max (1, (int) std::lround (rate * fadeSeconds)) : 1;
}

int StealFade::find (const juce::MPESynthesiserVoice* voice) const noexcept
{
    for (int i = 0; i < count; ++i)
        if (slots[(size_t) i].voice == voice)
            return i;
    return -1;
}

bool StealFade::stillTheSameNote (const Slot& s) noexcept
{
    return s.voice != nullptr && s.voice->isActive() && s.voice->noteOnTime == s.noteOnTime;
}

bool StealFade::start (juce::MPESynthesiserVoice* voice) noexcept
{
    if (voice == nullptr)
        return false;
    int i = find (voice);
    if (i < 0)
    {
        if (count >= capacity)
            return false;
        i = count++;
    }
    // A voice already listed gets its own slot again, so none appears twice and a full table still
    // accepts it.
    slots[(size_t) i] = { voice, voice->noteOnTime, 0 };
    return true;
}

bool StealFade::isFading (const juce::MPESynthesiserVoice* voice) const noexcept
{
    const int i = find (voice);
    return i >= 0 && stillTheSameNote (slots[(size_t) i]);
}

juce::MPESynthesiserVoice* StealFade::nearestToSilence() const noexcept
{
    const Slot* best = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const auto& s = slots[(size_t) i];
        if (stillTheSameNote (s) && (best == nullptr || s.done > best->done))
            best = &s;
    }
    return best != nullptr ? best->voice : nullptr;
}

void StealFade::setLanes (float* const* lanes, int numLanes) noexcept
{
    numExtra = 0;
    for (int i = 0; lanes != nullptr && i < numLanes && numExtra < maxLanes; ++i)
        if (lanes[i] != nullptr)
            extra[(size_t) numExtra++] = lanes[i];
}

float StealFade::gainAt (int position) const noexcept
{
    // The cosine would rise again past the end. With a length of 240, position 119 gives 0.5 and
    // position 239, the last of the fade, gives 0.
    if (position >= length)
        return 0.0f;
    // A raised cosine from 1 to 0: no corner where it starts or where it ends.
    return 0.5f + 0.5f * std::cos (juce::MathConstants<float>::pi * (float) (position + 1) / (float) length);
}

void StealFade::render (juce::MPESynthesiserVoice& voice, juce::AudioBuffer<float>& out, int startSample, int numSamples) noexcept
{
    const int i = find (&voice);
    if (i < 0)
    {
        voice.renderNextBlock (out, startSample, numSamples);
        return;
    }
    auto& slot = slots[(size_t) i];

    std::array<float*, (size_t) maxLanes> lanes {};
    int numLanes = 0;
    for (int ch = 0; ch < out.getNumChannels() && numLanes < maxLanes; ++ch)
        lanes[(size_t) numLanes++] = out.getWritePointer (ch);
    for (int e = 0; e < numExtra && numLanes < maxLanes; ++e)
        lanes[(size_t) numLanes++] = extra[(size_t) e];

    std::array<float, (size_t) chunk> gains {};
    const int end = startSample + numSamples;
    for (int pos = startSample; pos < end && voice.isActive();)
    {
        const int left = length - slot.done;
        // A chunk never crosses the end of the fade: with length 240 and 512 samples to render,
        // the chunks are 128 and 112, then the voice is stopped. If it stays active after that,
        // further chunks run at gain 0.
        const int k = std::min ({ chunk, end - pos, left > 0 ? left : chunk });
        for (int l = 0; l < numLanes; ++l)
            std::copy_n (lanes[(size_t) l] + pos, k, kept[(size_t) l].data());
        voice.renderNextBlock (out, pos, k);
        for (int j = 0; j < k; ++j)
            gains[(size_t) j] = gainAt (slot.done + j);
        for (int l = 0; l < numLanes; ++l)
        {
            float* x = lanes[(size_t) l] + pos;
            const float* before = kept[(size_t) l].data();
            for (int j = 0; j < k; ++j)
                x[j] = before[j] + gains[(size_t) j] * (x[j] - before[j]);
        }
        const bool reachedEnd = left > 0 && slot.done + k >= length;
        slot.done += k;
        pos += k;
        if (reachedEnd)
            voice.noteStopped (false);
    }
}

void StealFade::dropFinished() noexcept
{
    int live = 0;
    // `live` never passes `i`, so moving an entry down overwrites only ones already examined.
    for (int i = 0; i < count; ++i)
        if (stillTheSameNote (slots[(size_t) i]))
            slots[(size_t) live++] = slots[(size_t) i];
    count = live;
}
