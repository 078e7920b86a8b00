/*
 * Turns poll times into 16 ms ticks and reports the multiples crossed.
 */
#include "ui/front/FrontPace.h"

int FrontPace::elapsed (juce::uint32 nowMs)
{
    const int pas = lastPoll == 0 ? 1 : juce::jlimit (1, 32, (int) ((nowMs - lastPoll + periodMs / 2) / periodMs));
    lastPoll = nowMs;
    return pas;
}

FrontPace::Turns FrontPace::advance (int pas)
{
    const int avant = tic;
    tic += pas;
    // From tick 3 to 9, 9 / 4 = 2 exceeds 3 / 4 = 0: due.
    const auto crosses = [this, avant] (int k) { return tic / k > avant / k; };
    return { crosses (2), crosses (4), crosses (32) };
}
