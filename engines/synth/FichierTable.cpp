/*
 * Serialises wavetable frames to a WAV image in memory, saves such an image to disk, and picks an
 * unused file name. ecrire builds the full byte block with octets before it touches the disk.
 * nomLibre is independent of both and reserves nothing, so its result holds only until something
 * else takes that name.
 */
#include "engines/synth/FichierTable.h"
#include <cstring>

juce::MemoryBlock FichierTable::octets (const float* frames, int numFrames)
{
    const auto texte = (juce::uint32) std::strlen (clmText) + 1;   // with its zero byte
    // RIFF chunks start on even offsets. The current text has 37 characters, so texte is 38 and
    // pad is 0.
    const juce::uint32 pad = texte & 1;
    const auto donnees = (juce::uint32) numFrames * 2048u * 4u;

    juce::MemoryOutputStream out (52 + texte + pad + donnees);
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, hence 44 against the 52 fixed bytes reserved
    // above.
    out.writeInt ((int) (44 + texte + pad + donnees));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort (3);        // IEEE floating point
    out.writeShort (1);        // one channel
    out.writeInt (44100);
    out.writeInt (44100 * 4);
    out.writeShort (4);
    out.writeShort (32);
    out.write ("clm ", 4);
    out.writeInt ((int) texte);
    out.write (clmText, texte);      // includes the terminating zero
    if (pad != 0)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt ((int) donnees);
    for (juce::int64 i = 0; i < (juce::int64) numFrames * 2048; ++i)
        out.writeFloat (frames[i]);
    return out.getMemoryBlock();
}

bool FichierTable::ecrire (const float* frames, int numFrames, const juce::File& target, juce::String& error)
{
    const auto bytes = octets (frames, numFrames);
    bool ok = target.getParentDirectory().createDirectory();
    if (ok)
    {
        juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
        {
            // The inner scope closes the stream before the temporary file replaces the target.
            juce::FileOutputStream out (temp.getFile());
            ok = out.openedOk() && out.write (bytes.getData(), bytes.getSize());
            out.flush();
            ok = ok && out.getStatus().wasOk();
        }
        ok = ok && temp.overwriteTargetFileWithTemporary();
    }
    if (! ok)
        error = "Could not write " + target.getFullPathName();
    return ok;
}

juce::File FichierTable::nomLibre (const juce::File& dossier, const juce::File& source)
{
    auto nom = juce::File::createLegalFileName (source.getFileNameWithoutExtension()).trim();
    if (nom.isEmpty() || nom.containsOnly ("."))
        nom = "Table";
    // The numbering rules (digit: underscore; bracketed number: continue it) are the framework's.
    return dossier.getNonexistentChildFile (nom, ".wav", false);
}
