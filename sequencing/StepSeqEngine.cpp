/*
 * Zeroes every bank on construction, since the bank array has no initializer, and resets the step
 * on prepare.
 */
#include "sequencing/StepSeqEngine.h"

StepSeqEngine::StepSeqEngine()
{
    for (int b = 0; b < numBanks; ++b)
        clearBank (b);
}

void StepSeqEngine::clearBank (int bank) noexcept
{
    if (bank >= 0 && bank < numBanks)
        banks[(size_t) bank].fill (0);
}

void StepSeqEngine::prepare (double rate) noexcept
{
    sampleRate = rate;
    currentStep = -1;
}
