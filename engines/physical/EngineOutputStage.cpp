#include "engines/physical/EngineOutputStage.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/EngineLevelValues.h"
#include "engines/physical/ModelePhysique.h"
#include "engines/physical/Vecteur4.h"
#include "engines/common/SafetyKnee.h"
#include <algorithm>
#include <cmath>

void EngineOutputStage::prepare (double sampleRate)
{
    filtre.effacer();
    gainSortie = -1.0f;
    knee = {};
    dcBlocker.prepare (sampleRate);
}

PHYSIQUE_AVX2_OU_SIMPLE void EngineOutputStage::kneeChannel (float* x, int n) noexcept
{
    // Eight samples at a time: their counts, and the knee itself only where one of them passes
    // it (or is not a number); below the knee it leaves a sample as it is.
    typedef float f8 __attribute__ ((vector_size (32)));
    typedef int i8 __attribute__ ((vector_size (32)));
    i8 sounding {}, bent {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        f8 v;
        __builtin_memcpy (&v, x + i, sizeof (v));
        const f8 a = (f8) ((i8) v & 0x7fffffff);
        sounding -= a > 0.001f;
        bent -= a > SafetyKnee::knee;
        const i8 underKnee = a <= SafetyKnee::knee;
        bool tous = true;
#pragma GCC unroll 8
        for (int l = 0; l < 8; ++l)
            tous = tous && underKnee[l] != 0;
        if (! tous)
            SafetyKnee::apply (x + i, 8);
    }
    for (int l = 0; l < 8; ++l)
    {
        knee.sounding += sounding[l];
        knee.bent += bent[l];
    }
    for (; i < n; ++i)
    {
        const float a = std::abs (x[i]);
        knee.sounding += a > 0.001f ? 1 : 0;
        knee.bent += a > SafetyKnee::knee ? 1 : 0;
        x[i] = SafetyKnee::apply (x[i]);
    }
}

void EngineOutputStage::filterPerVoice (bool perVoice, bool before) noexcept
{
    if (perVoice != before)
        filtre.effacer();
}

void EngineOutputStage::run (juce::AudioBuffer<float>& buffer, float* g, float* d, const ContexteVoix& c, int mode,
                             bool first, double sampleRate) noexcept
{
    using namespace PhysIdx;
    const int n = buffer.getNumSamples();
    const int nc = buffer.getNumChannels();
    // The jets' and bows' offset is taken out before the safety knee.
    if (g != nullptr)
        dcBlocker.process (g, d, n);

    // The objects' modes ring 12 dB above the other models: their sum is brought down before the
    // safety knee, so that an ordinary chord of them is not bent by it.
    if (c.modele == ModelePhysique::objects)
        for (int ch = 0; ch < nc; ++ch)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), 0.25118864f, n);

    // The safety knee.
    for (int ch = 0; ch < nc; ++ch)
        kneeChannel (buffer.getWritePointer (ch), n);

    if (! c.filtreParVoix)
        filtre.traiter (g, d, n, mode, c.base[outCutoff] + EngineLevelValues::mod (c, outCutoff),
                        c.base[outReso] + EngineLevelValues::mod (c, outReso), (float) sampleRate);

    // Output level: ramped across the block from where the last block left it.
    float gain = 1.0f;
    if (! c.niveauParVoix)
    {
        const float L = std::clamp (c.base[outLevel] + EngineLevelValues::mod (c, outLevel), -60.0f, 12.0f);
        gain = L <= -59.9f ? 0.0f : std::pow (10.0f, L / 20.0f);
    }
    const float startGain = (first || gainSortie < 0.0f) ? gain : gainSortie;
    gainSortie = gain;
    if (! (startGain == 1.0f && gain == 1.0f))
    {
        const float pente = (gain - startGain) / (float) n;
        for (int ch = 0; ch < nc; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            for (int i = 0; i < n; ++i)
                x[i] *= startGain + pente * (float) i;
        }
    }
}
