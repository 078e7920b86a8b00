#pragma once
#include <juce_core/juce_core.h>

/** The built-in instrument embedded in the program as "DNA-AcousticGuitar.zip". */
namespace DNAInstrumentIntegre
{
/** The built-in folder: "AcousticGuitar" in the product's "DNA" documents folder. Thread: any. */
juce::File dossier();
/** Unpacks the embedded archive into `folder` when it holds no instrument.json, without overwriting
    files; when it holds one, puts back only the files a cut install left unusable (empty, or a
    recording shorter than the archive's; a file the player deleted stays deleted). Every file is unpacked into a hidden folder beside
    it and checked against the archive's size before it moves into place, instrument.json last; any
    failure leaves the folder as it was, silently. True when it unpacked. Thread: message. */
bool installer (const juce::File& folder);
} // namespace DNAInstrumentIntegre
