/*
 * Renders the piano in steps of at most 32 samples, calling accorder before each one. Without a
 * left send it writes straight to the outputs; otherwise it goes through its own buffers, which
 * are added to the dry outputs and, scaled, to the send. As 512 is a multiple of 32, both paths
 * cut a block at the same places.
 */
#include "engines/physical/PianoSend.h"
#include "engines/physical/Piano.h"
#include <algorithm>

void PianoSend::render (Physique::Piano& piano, const Physique::ReglagesPiano& r, const Outputs& o, int n, float sendAmount) noexcept
{
    float* const g = o.g;
    float* const d = o.d;
    float* const eG = o.envoiG;
    float* const eD = o.envoiD;
    if (eG == nullptr)
    {
        for (int pos = 0; pos < n;)
        {
            const int k = std::min (32, n - pos);
            piano.accorder (r, false);
            piano.rendreBloc (r, g + pos, d != nullptr ? d + pos : nullptr, k);
            pos += k;
        }
        return;
    }
    for (int fait = 0; fait < n;)
    {
        const int c = std::min (512, n - fait);
        // Cleared for each chunk, so nothing of the previous one is left in the buffers.
        std::fill (tamponPiano[0], tamponPiano[0] + c, 0.0f);
        std::fill (tamponPiano[1], tamponPiano[1] + c, 0.0f);
        for (int pos = 0; pos < c;)
        {
            const int k = std::min (32, c - pos);
            piano.accorder (r, false);
            piano.rendreBloc (r, tamponPiano[0] + pos, d != nullptr ? tamponPiano[1] + pos : nullptr, k);
            pos += k;
        }
        for (int j = 0; j < c; ++j)
        {
            g[fait + j] += tamponPiano[0][j];
            eG[fait + j] += sendAmount * tamponPiano[0][j];
        }
        if (d != nullptr)
            for (int j = 0; j < c; ++j)
            {
                d[fait + j] += tamponPiano[1][j];
                // The right send needs both a right output and its own buffer.
                if (eD != nullptr)
                    eD[fait + j] += sendAmount * tamponPiano[1][j];
            }
        fait += c;
    }
}
