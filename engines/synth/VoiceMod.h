#pragma once

/** The block's modulation contributions of one synth voice: the 26 slewed records and the 14
    unslewed ones, by name. Filled by the voice once per render call. */
struct VoiceModBlock
{
    enum Slewed
    {
        cutoff, reso, envAmt, gain, fm, volume, pan, tune, fine, wtPos, wtWarp, wt2Pos, wt2Warp,
        osc2Fine, osc1Level, osc2Level, osc1Pan, osc2Pan, osc2Semis, subLevel, subTune,
        noiseLevel, noiseTune, noiseFineM, noiseFilterCutoff, noiseFilterReso, numSlewed
    };
    enum Unslewed
    {
        uniDetune, uniSpread, pressThresh, pressCurve, pressSmooth, drift, ladderDrive, bassComp,
        boostDb, boostWidth, boostSemis, trackResoAmt, trackResoDrive, trackResoSemis, numUnslewed
    };
    float m[numSlewed] {};
    float u[numUnslewed] {};
};
