#include "sequencing/ArpData.h"

ArpData::ArpData() noexcept
{
    for (int i = 0; i < numSteps; ++i)
        resetStep (i);
}

void ArpData::resetStep (int i) noexcept
{
    const auto k = (size_t) i;
    stepPitch[k] = 0;
    stepOn[k] = true;
    stepAccent[k] = false;
    stepGlide[k] = false;
}

ArpData& ArpData::operator= (const ArpData& o) noexcept
{
    enabled = o.enabled; pattern = o.pattern; octaves = o.octaves; synced = o.synced; syncDiv = o.syncDiv;
    rateHz = o.rateHz; gate = o.gate; latch = o.latch; notesSeqOn = o.notesSeqOn; direction = o.direction;
    retrig = o.retrig; swing = o.swing; accentAmt = o.accentAmt; scaleIndex = o.scaleIndex;
    modSeqSteps = o.modSeqSteps;
    stepPitch = o.stepPitch; stepOn = o.stepOn; stepAccent = o.stepAccent; stepGlide = o.stepGlide;
    swingMod = o.swingMod; accentMod = o.accentMod; rateMod = o.rateMod; gateMod = o.gateMod;
    return *this;
}
