// The renderer's FM preset files: --save-fm-preset writes what the FM tab's save writes, and a
// voice played from its saved preset (--fm-preset) sounds sample for sample as played directly.
#include "tests/render/RenderRun.h"
#include <gtest/gtest.h>

namespace
{
/** hexter's first DX7 ROM bank as a 4104-byte 32-voice dump, or an empty File without hexter. */
juce::File romEnDump (const juce::File& out)
{
    const auto rom = testsupport::systemFile ("/usr/share/hexter/dx7_roms.dx7");
    juce::MemoryBlock tout;
    // 4,096 bytes are 32 voices of 128 bytes each; a shorter file cannot fill the bank and is
    // treated as if hexter were absent.
    if (! rom.existsAsFile() || ! rom.loadFileAsData (tout) || tout.getSize() < 4096)
        return {};
    juce::MemoryBlock dump;
    const unsigned char tete[6] { 0xf0, 0x43, 0x00, 0x09, 0x20, 0x00 };
    // 6 bytes in front, 4,096 of voices and 2 at the end make the 4,104 of the dump.
    dump.append (tete, 6);
    dump.append (tout.getData(), 4096);
    int somme = 0;
    for (size_t k = 0; k < 4096; ++k)
        somme += static_cast<const unsigned char*> (tout.getData())[k];
    // The checksum brings the low seven bits of the total to zero. For a sum of 130 it is 126, and
    // 130 + 126 = 256, a multiple of 128.
    const unsigned char fin[2] { (unsigned char) ((-somme) & 0x7f), 0xf7 };
    dump.append (fin, 2);
    out.replaceWithData (dump.getData(), dump.getSize());
    return out;
}
} // namespace

TEST (RenderFmPresetFile, SavedVoicePlaysLikeTheVoiceItself)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fm-preset-file");
    // Clears what an earlier run left when a failed assertion returned before the clean-up at the
    // end.
    dir.deleteRecursively();
    dir.createDirectory();
    const auto syx = romEnDump (dir.getChildFile ("rom1.syx"));
    if (syx == juce::File())
        GTEST_SKIP() << "hexter is not installed";
    const auto midi = rendertest::writeMidi (dir.getChildFile ("c.mid"));
    const auto direct = dir.getChildFile ("direct.wav"), viaPreset = dir.getChildFile ("preset.wav");
    const auto preset = dir.getChildFile ("Voice 5.xml");

    auto r = rendertest::runRender ({ "--fm", "--syx", syx.getFullPathName(), "--voice", "5", "--midi", midi.getFullPathName(),
                                      "--seconds", "1", "--out", direct.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // No MIDI or output is given: this run only saves the preset, from the same bank and voice as
    // the direct render.
    r = rendertest::runRender ({ "--fm", "--syx", syx.getFullPathName(), "--voice", "5", "--save-fm-preset", preset.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto xml = juce::parseXML (preset);
    ASSERT_NE (xml, nullptr);
    // The stored name equals the file's name without its extension.
    EXPECT_EQ (xml->getStringAttribute ("name"), "Voice 5");
    EXPECT_NE (xml->getChildByName ("Modulation"), nullptr);
    // Neither the dump nor the voice number is passed, so all of the sound has to come from the
    // preset.
    r = rendertest::runRender ({ "--fm-preset", preset.getFullPathName(), "--midi", midi.getFullPathName(), "--seconds", "1",
                                 "--out", viaPreset.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    const auto a = rendertest::readWav (direct), b = rendertest::readWav (viaPreset);
    ASSERT_GT (a.getNumSamples(), 0);
    // Must hold before the comparison, which indexes both buffers by the length of the first.
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    // Two silent renders would also match sample for sample, so the direct one must be audible.
    EXPECT_GT (a.getMagnitude (0, a.getNumSamples()), 0.001f);
    int differents = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            differents += a.getSample (c, i) != b.getSample (c, i);
    EXPECT_EQ (differents, 0);

    // A file that is no FM preset is refused with its name and the reason.
    const auto autre = dir.getChildFile ("other.xml");
    // Well-formed XML with a different root tag, so the refusal has to come from checking what the
    // file is, not from a parse error.
    autre.replaceWithText ("<FMPresetX/>");
    r = rendertest::runRender ({ "--fm-preset", autre.getFullPathName(), "--midi", midi.getFullPathName(), "--out",
                                 dir.getChildFile ("x.wav").getFullPathName() });
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("other.xml")) << r.output;
    EXPECT_TRUE (r.output.contains ("not an FM preset")) << r.output;
    dir.deleteRecursively();
}
