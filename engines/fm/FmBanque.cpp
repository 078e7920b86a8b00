/*
 * Unpacks one 128-byte voice into engine parameters and reads its name from the same bytes. Bytes
 * 0 to 101 hold six operator records of 17 bytes, 102 to 117 the voice-wide settings and 118 to
 * 127 the name.
 */
#include "engines/fm/FmBanque.h"
#include "engines/fm/FmParams.h"
#include <algorithm>

namespace
{
// The mask comes before the cap: 0xE4 becomes 100, then 99.
float sept (unsigned char b) noexcept { return (float) std::min (b & 0x7F, 99); }
} // namespace

void FmBanque::versParams (const Voix& v, FmParams& p) noexcept
{
    using namespace FmIdx;
    for (int n = 1; n <= 6; ++n)
    {
        // Records are stored last operator first: n = 6 reads from byte 0, n = 1 from byte 85.
        const unsigned char* o = v.data() + (6 - n) * 17;
        for (int k = 0; k < 4; ++k)
            p.set (op (n, R1 + k), sept (o[k]));
        for (int k = 0; k < 4; ++k)
            p.set (op (n, L1 + k), sept (o[4 + k]));
        p.set (op (n, Bp), sept (o[8]));
        p.set (op (n, Ld), sept (o[9]));
        p.set (op (n, Rd), sept (o[10]));
        p.set (op (n, Lc), (float) (o[11] & 3));
        // Two curves share this byte: 6 gives Lc 2 and Rc 1.
        p.set (op (n, Rc), (float) ((o[11] >> 2) & 3));
        p.set (op (n, Rs), (float) (o[12] & 7));
        // Stored 0 to 14 is centred on 7, giving -7 to 7; 15 is held to 14.
        p.set (op (n, Detune), (float) (std::min ((o[12] >> 3) & 15, 14) - 7));
        p.set (op (n, Ams), (float) (o[13] & 3));
        p.set (op (n, Vel), (float) ((o[13] >> 2) & 7));
        p.set (op (n, Level), sept (o[14]));
        p.set (op (n, Fixed), (float) (o[15] & 1));
        p.set (op (n, Coarse), (float) ((o[15] >> 1) & 31));
        p.set (op (n, Fine), sept (o[16]));
        // Not read from the voice: loading turns every operator back on.
        p.set (op (n, On), 1.0f);
    }
    for (int k = 0; k < 4; ++k)
        p.set (pegR1 + k, sept (v[(size_t) (102 + k)]));
    for (int k = 0; k < 4; ++k)
        p.set (pegL1 + k, sept (v[(size_t) (106 + k)]));
    p.set (FmIdx::algo, (float) ((v[110] & 31) + 1));
    p.set (feedback, (float) (v[111] & 7));
    p.set (oscSync, (float) ((v[111] >> 3) & 1));
    p.set (lfoSpeed, sept (v[112]));
    p.set (lfoDelay, sept (v[113]));
    p.set (lfoPmd, sept (v[114]));
    p.set (lfoAmd, sept (v[115]));
    p.set (lfoSync, (float) (v[116] & 1));
    p.set (lfoWave, (float) std::min ((v[116] >> 1) & 7, 5));
    p.set (lfoPms, (float) ((v[116] >> 4) & 7));
    p.set (transpose, (float) (std::min (v[117] & 0x7F, 48) - 24));
}

juce::String FmBanque::nomVoix (int i) const
{
    // The test against 32 keeps the index inside the array even if nombre is larger.
    if (i < 0 || i >= nombre || i >= 32)
        return {};
    char s[11] {};
    for (int k = 0; k < 10; ++k)
    {
        const int c = voix[(size_t) i][(size_t) (118 + k)] & 0x7F;
        s[k] = (c < 32 || c == 127) ? ' ' : (char) c;
    }
    return juce::String (s).trimEnd();
}
