/*
 * Makes new physical presets from the command line, either as variations of a reference file or
 * from scratch for a named model. The arguments are checked in full before anything is generated.
 * Both ways then yield the same kind of result, whose list of tries decides between success and
 * failure. Naming is an optional last step that may change the files to print, so the paths are
 * printed after it.
 */
#include "tools/render/RenderPlimPhysique.h"
#include "state/generators/ActionsPhysiques.h"
#include "state/generators/Horloge.h"
#include "state/generators/NommagePhysique.h"
#include "state/generators/TiragePhysique.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "core/system/ProcessusEnfant.h"
#include <iostream>

namespace RenderPlimPhysique
{
namespace
{
int usage()
{
    std::cerr << "usage: ondavell-render --plim-vary REF.xml [--recipe NAME] [--seed N] [--no-names]\n"
                 "       ondavell-render --plim-create --model NAME [--recipe NAME] [--seed N] [--no-names]\n";
    return 2;
}
} // namespace

bool wants (const juce::StringArray& args) { return args.contains ("--plim-vary") || args.contains ("--plim-create"); }

int run (const juce::StringArray& args)
{
    juce::File reference;
    juce::String recipe;
    int model = -1;
    bool create = false, names = true;
    // The clock gives the seed unless --seed replaces it below.
    auto seed = PlimTrap::Horloge::current().graine();
    for (int i = 0; i < args.size(); ++i)
    {
        // An option at the end of the line gets an empty value, fails its own test and so falls
        // through to the usage text.
        const auto value = i + 1 < args.size() ? args[i + 1] : juce::String();
        // Flags use one argument; options with a value step i once more to pass over it. A seed
        // may have at most 18 digits, so it fits a signed 64-bit integer, whose largest value has
        // 19.
        if (args[i] == "--plim-create")
            create = true;
        else if (args[i] == "--no-names")
            names = false;
        else if (args[i] == "--plim-vary" && value.isNotEmpty())
            reference = juce::File::getCurrentWorkingDirectory().getChildFile (value), ++i;
        else if (args[i] == "--model" && PhysiqueEngine::modeleDuNom (value) >= 0)
            model = PhysiqueEngine::modeleDuNom (value), ++i;
        else if (args[i] == "--recipe" && value.isNotEmpty())
            recipe = value, ++i;
        else if (args[i] == "--seed" && value.isNotEmpty() && value.containsOnly ("0123456789") && value.length() <= 18)
            seed = value.getLargeIntValue(), ++i;
        else
            return usage();
    }
    // The equality holds when both modes are given or neither is, so exactly one must be chosen. A
    // create also needs a known model.
    if (create == (reference != juce::File()) || (create && model < 0))
        return usage();

    PlimPhysique::Passage run;
    if (create)
        run = PlimPhysique::creerSons (PlimPhysique::Carnet::pour (model), PlimPhysique::dossierPresets (model), recipe, seed);
    else
    {
        const auto root = XmlLecture::parseFile (reference);
        // The model is read from the reference, so a --model given along with --plim-vary has no
        // effect.
        model = root != nullptr ? PhysiqueEngine::modeleDuPreset (*root) : 0;
        run = PlimPhysique::varier (PlimPhysique::Carnet::pour (model), reference,
                                    PlimPhysique::dossierEssais (reference.getParentDirectory()), recipe, seed);
    }
    if (run.essais.isEmpty())
    {
        std::cerr << (run.rapport.isNotEmpty() ? run.rapport : juce::String ("Nothing was written.")) << "\n";
        return 1;
    }
    // Starts as the tries as written, which is what gets printed when naming is turned off or no
    // assistant is found.
    auto files = run.essais;
    if (names && ProcessusEnfant::assistant().isNotEmpty())
    {
        juce::String error;
        files = PlimPhysique::nommerMaintenant (PlimPhysique::Carnet::pour (model), files, PlimPhysique::dossierPresets (model), error, {});
        // A naming error is reported but does not change the exit code, because the tries have
        // already been made.
        if (error.isNotEmpty())
            std::cerr << error << "\n";
    }
    for (const auto& f : files)
        std::cout << f.getFullPathName() << "\n";
    // The journal's error is likewise only a message on standard error, which keeps standard
    // output a plain list of paths.
    if (run.journalError.isNotEmpty())
        std::cerr << run.journalError << "\n";
    return 0;
}
} // namespace RenderPlimPhysique
