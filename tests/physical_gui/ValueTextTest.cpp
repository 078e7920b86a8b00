// The value texts of the physical parameters: the unit forms, the rounding, the signs, and the
// indices the rules are keyed by.
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Fader.h"
#include <gtest/gtest.h>

namespace
{
// JUCE takes a plain char string as ASCII, so text with multi-byte characters has to be passed
// through the UTF-8 pointer type.
juce::String u8 (const char* s) { return juce::String (juce::CharPointer_UTF8 (s)); }
} // namespace

// Seconds go in. Below 1 s the text is in whole milliseconds, from 1 s it has two decimals and
// from 10 s one.
TEST (ValueTexts, TimesAndFrequencies)
{
    struct Cas { float v; const char* temps; const char* hz; };
    // The form goes by the unrounded value, so 9.999 keeps two decimals and reads 10.00 s, while
    // 10.0 reads 10.0 s.
    const Cas cas[] = {
        { 0.9996f, "1000 ms", "1 Hz" },   // the millisecond form is chosen before rounding
        { 1.0f, "1.00 s", "1 Hz" },
        { 9.999f, "10.00 s", "10 Hz" },
        { 10.0f, "10.0 s", "10 Hz" },
        { 0.0005f, "0 ms", "0 Hz" },      // halves go to the even neighbour
        { 0.0015f, "2 ms", "0 Hz" },
    };
    for (const auto& c : cas)
        EXPECT_EQ (PhysiqueUI::fTemps (c.v), c.temps) << c.v;

    // The same order holds here: 999.6 stays in Hz and reads 1000 Hz, and 9999 keeps the
    // one-decimal form. From 10 kHz up, trailing zeros are dropped: 10 kHz, but 12.3457 kHz. 2.5
    // goes to the even 2.
    const std::pair<float, const char*> hz[] = { { 999.6f, "1000 Hz" }, { 1000.0f, "1.0 kHz" }, { 9999.0f, "10.0 kHz" },
                                                 { 10000.0f, "10 kHz" }, { 12345.678f, "12.3457 kHz" }, { 20000.0f, "20 kHz" },
                                                 { 300.0f, "300 Hz" }, { 2.5f, "2 Hz" } };
    for (const auto& [v, texte] : hz)
        EXPECT_EQ (PhysiqueUI::fHz (v), texte) << v;
}

TEST (ValueTexts, RulesByIndex)
{
    using namespace PhysIdx;
    // The text is a juce::String because some rows are built through u8.
    struct Cas { int i; float v; juce::String texte; };
    // The literals with escapes are split because a hex escape runs on over any hex digits that
    // follow it, and the 0 of 0.25 would be taken into the last byte. The rows sit on either side
    // of a limit where there is one: saxCutoff is a number at 19499 and OPEN at 19500. Tone values
    // are scaled by 12, so 0.5 reads +6 dB. Indices 300 and -1, which have no rule, fall back to
    // two decimals.
    const Cas cas[] = {
        { noiseColor, 1.0f, "16.05 kHz" },
        { noiseColor, 0.0f, "150 Hz" },
        { aTune, -3.0f, "-3 st" },                  // hyphen-minus
        { aTune, 4.0f, "+4 st" },
        { aTone, -0.25f, u8 ("\xe2\x88\x92" "0.25") }, // U+2212
        { aTone, 0.5f, "+0.50" },
        { aTone, 0.004f, "0.00" },
        { aCapSize, -1.5f, u8 ("\xe2\x88\x92" "1.50 oct") },
        { saxCutoff, 19499.0f, "19.499 kHz" },
        { saxCutoff, 19500.0f, "OPEN" },
        { ampDiv, 3.0f, "1/8D" },
        { ampDiv, 12.0f, "2/1" },
        { sympRoot, 1.0f, "C#" },
        { outLevel, 0.0f, "0.00" },                // a dB parameter without a rule of its own
        { outLevel, -6.0f, "-6.00" },
        { gain, 0.7f, "0.70" },
        { width, 0.3f, "0.30" },
        { saxBreath, 0.5f, "0.50" },               // several 0..1 rows share the two-decimal form
        { windKind, 2.0f, "2.00" },
        { 300, 1.234f, "1.23" },
        { -1, 1.234f, "1.23" },
        { bowStroke, 0.04f, "OFF" },
        { bowStroke, 0.5f, "0.5 s" },
        { glide, 200.0f, "200 ms" },
        { toneWarm, 0.5f, "+6 dB" },
        { toneWarm, -1.0f, "-12 dB" },
        { toneWarm, 0.0f, "0 dB" },
        { epForce, 0.5f, u8 ("\xc3\x97" "1.00") },
        { epNoisePitch, 0.98f, "open" },
        { epDampAttRel, 0.5f, "BOTH" },
        { saxNoise, 0.004f, "OFF" },
        { saxNoise, 0.5f, "50 %" },
        { pianoDamper, 1.0f, "50 ms" },
        { pianoUnison, 0.15f, u8 ("\xc2\xb1" "0.3 ct") },
        { buzzNose, 0.6f, "+9.0 dB" },
        { squeakSpeed, -1.0f, "4 st/s" },
        { squeakSpeed, 1.0f, "72 st/s" },
        { gtrDecay, 1.0f, "30.0 s" },
        { gtrRelease, 0.999f, "RING" },
        { aFine, 7.0f, "+7 ct" },
    };
    // The index and value are printed because one loop covers all the rows, and the text alone
    // would not tell which one failed.
    for (const auto& c : cas)
        EXPECT_EQ (PhysiqueUI::formater (c.i, c.v), c.texte) << "index " << c.i << " value " << c.v;
}

TEST (ValueTexts, RuleIndicesNameTheirDescriptors)
{
    // Every index a rule is keyed by, with the id the rule is written for.
    const std::pair<int, const char*> regles[] = {
        { 3, "release" }, { 11, "noiseColor" }, { 12, "noiseAttack" }, { 13, "noiseDecay" }, { 15, "noiseRelease" },
        { 23, "bowAttack" }, { 24, "bowRelease" }, { 27, "bowStroke" }, { 28, "bowChange" }, { 36, "glide" },
        { 37, "vibDepth" }, { 38, "vibRate" }, { 39, "vibDelay" }, { 40, "toneWarm" }, { 41, "toneNasal" },
        { 42, "toneAir" }, { 49, "ampRate" }, { 55, "epForce" }, { 56, "epNoisePitch" }, { 57, "epNoiseDecay" },
        { 59, "epBarDecay" }, { 62, "epDampAttRel" }, { 66, "ampDiv" }, { 76, "saxAttack" }, { 77, "saxRelease" },
        { 84, "saxTune" }, { 88, "saxGrowlRate" }, { 90, "saxNoise" }, { 91, "saxNoiseColor" }, { 92, "saxDrive" },
        { 93, "saxCutoff" }, { 94, "saxReso" }, { 100, "pianoDamper" }, { 105, "pianoUnison" }, { 107, "pianoDecay" },
        { 122, "buzzNose" }, { 123, "buzzNoseHz" }, { 125, "sympRoot" }, { 126, "sympCount" }, { 127, "sympDecay" },
        { 130, "squeakSpeed" }, { 132, "outCutoff" }, { 134, "outLevel" }, { 137, "aDecay" }, { 139, "aTone" },
        { 142, "aTune" }, { 143, "aFine" }, { 147, "bDecay" }, { 149, "bTone" }, { 152, "bTune" }, { 153, "bFine" },
        { 161, "windAttack" }, { 162, "windRelease" }, { 171, "windTune" }, { 172, "windFine" }, { 174, "windNoiseColor" },
        { 185, "shiftChance" }, { 193, "gtrDecay" }, { 201, "gtrRelease" }, { 212, "gtrTune" }, { 213, "gtrFine" },
        { 222, "aCapKey" }, { 223, "aCapCount" }, { 224, "aCapSize" }, { 229, "bCapKey" }, { 230, "bCapCount" },
        { 231, "bCapSize" },
    };
    // The value rules depend on these numbers. A parameter inserted before glide would move it off
    // 36, and its rule would then format a neighbour; the failure names the index that moved. The
    // ids are compared as text, not as pointers.
    for (const auto& [i, id] : regles)
        EXPECT_STREQ (PhysiqueParams::desc (i).id, id) << "index " << i;
}

// The level text has a floor and a rule for its sign, and each is tested close to its limit.
TEST (ValueTexts, OutputLevel)
{
    // At -59.9 and below a fixed text replaces the number, while -59.8 is still written out. The
    // plus sign goes by the unrounded value: 0.06 and 0.05 both round to 0.1, but only 0.06 gets
    // the plus.
    const std::pair<float, juce::String> cas[] = { { -59.9f, u8 ("-\xe2\x88\x9e dB") }, { -60.0f, u8 ("-\xe2\x88\x9e dB") },
                                                   { -59.8f, "-59.8 dB" }, { 0.06f, "+0.1 dB" }, { 0.05f, "0.1 dB" },
                                                   { 0.0f, "0.0 dB" }, { 12.0f, "+12.0 dB" } };
    for (const auto& [v, texte] : cas)
        EXPECT_EQ (Sortie::levelText (v), texte) << v;
}
