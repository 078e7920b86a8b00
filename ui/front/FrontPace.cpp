#include "ui/front/FrontPace.h"

int FrontPace::ecoules (juce::uint32 nowMs)
{
    const int pas = dernierSondage == 0 ? 1 : juce::jlimit (1, 32, (int) ((nowMs - dernierSondage + periodeMs / 2) / periodeMs));
    dernierSondage = nowMs;
    return pas;
}

FrontPace::Tours FrontPace::avancer (int pas)
{
    const int avant = tic;
    tic += pas;
    const auto franchit = [this, avant] (int k) { return tic / k > avant / k; };
    return { franchit (2), franchit (4), franchit (32) };
}
