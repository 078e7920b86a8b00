/*
 * Plays the FM engine alone, with a bank and a voice chosen on the command line. apply checks
 * which options go together, silences the other layers, loads the bank, picks the voice and then
 * switches the engine on. That order matters: the voice number counts in the bank that has just
 * been loaded. A refusal after the first checks leaves the layers off, so the caller should end
 * the run on false.
 */
#include "tools/render/RenderFmBank.h"
#include "tools/render/RenderOptions.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmSysex.h"
#include <iostream>

namespace RenderFmBank
{
bool isOwnOption (const juce::String& name)
{
    return name == "fm" || name == "syx" || name == "syx-bank" || name == "voice";
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& engine = options.engine;
    const bool fm = engine.containsKey ("fm");
    if (! fm && (engine.containsKey ("syx") || engine.containsKey ("voice")))
    {
        error = "--syx and --voice need --fm";
        return false;
    }
    if (engine.containsKey ("syx-bank") && ! engine.containsKey ("syx"))
    {
        error = "--syx-bank needs --syx";
        return false;
    }
    if (! fm)
        return true;

    const MixerValues mixer (processor);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    auto& e = SoundEngines (processor).fmEngine;
    if (engine.containsKey ("syx"))
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["syx"]);
        const auto bankText = engine.getValue ("syx-bank", "1").trim();
        // Text that is not a short number becomes 0, which the range test below refuses with the
        // same message as a bank that is too high.
        const int bank = bankText.containsOnly ("0123456789") && bankText.length() < 6 ? bankText.getIntValue() : 0;
        FmBanque first;   // the first bank tells how many the file holds
        // Read once into a local bank to learn the bank count, then loaded into the engine from
        // the file. Banks count from 1 for the user and from 0 for the loader: 2 is passed as 1.
        // Both steps share r, so one test below reports either failure.
        auto r = FmSysex::lireFichier (file, first);
        if (r.wasOk() && (bank < 1 || bank > first.banksInFile))
        {
            error = "--syx-bank must be 1.." + juce::String (first.banksInFile) + " for " + file.getFileName();
            return false;
        }
        if (r.wasOk())
            r = FmSysex::chargerBanque (e, file, bank - 1);
        if (r.failed())
        {
            error = r.getErrorMessage();
            return false;
        }
    }
    if (engine.containsKey ("voice"))
    {
        const auto text = engine["voice"].trim();
        const int n = text.getIntValue();
        if (! text.containsOnly ("0123456789") || n < 1 || n > e.banque.nombre)
        {
            error = "--voice must be 1.." + juce::String (e.banque.nombre);
            return false;
        }
        // The chosen index, the parameters and the name describe the same voice and must change
        // together. Voice 5 is index 4.
        e.voixChoisie = n - 1;
        FmBanque::versParams (e.banque.voix[(size_t) (n - 1)], e.params);
        e.nomVoixChoisie = e.banque.nomVoix (n - 1);
    }
    // Set after the voice is copied into the parameters, so the copy cannot leave the engine off.
    e.params.set (FmIdx::enabled, 1.0f);
    std::cout << "FM voice " << (e.voixChoisie + 1) << " \"" << e.banque.nomVoix (e.voixChoisie).trimEnd() << "\"\n";
    return true;
}
} // namespace RenderFmBank
