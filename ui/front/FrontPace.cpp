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
    const auto franchit = [this, avant] (int k) { return tic / k > avant / k; };
    return { franchit (2), franchit (4), franchit (32) };
}
