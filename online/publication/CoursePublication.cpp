/*
 * Publishes one preset by packing it and running an upload script under node, then turns the
 * script's output into a result for the user. `executer` goes through the steps in order and stops
 * at the first that fails, before any process is started. The script reports through a line
 * beginning with "RESULT "; failures to start or finish are put in the same form, so `interpreter`
 * words every outcome of the run. The password reaches the script through a temporary file that
 * exists only around the run.
 */
#include "online/publication/CoursePublication.h"
#include "online/publication/FichierMotDePasse.h"
#include "core/settings/Produits.h"
#include "core/system/ProcessusEnfant.h"
#include "core/xml/XmlLecture.h"
#include "library/DemoTakes.h"
#include "library/OvakpackFormat.h"

namespace CoursePublication
{
namespace
{
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::StringArray lignes (const juce::String& text)
{
    juce::StringArray lines;
    // A lone carriage return ends a line too, so a result written after one still stands at the
    // start of its own line.
    lines.addLines (text.replace ("\r\n", "\n").replace ("\r", "\n"));
    return lines;
}

/** env's own exit codes when it could not run the program it was given. */
bool envSansProgramme (const ProcessusEnfant::Result& r)
{
    return r.exitCode == 126 || r.exitCode == 127;
}
} // namespace

Reglages Reglages::parDefaut()
{
    Reglages r;
    r.script = home().getChildFile ("kestruma/scripts/publish-onda-presets.mjs");
    r.node = CoursePublication::node();
    r.exports = Produits::sousDossier ("CloudExports");
    r.dossierMotDePasse = FichierMotDePasse::dossier();
    return r;
}

juce::Array<juce::File> placesNode()
{
    return { juce::File ("/usr/local/bin/node"), juce::File ("/opt/homebrew/bin/node"), juce::File ("/usr/bin/node") };
}

juce::String node (const juce::Array<juce::File>& places)
{
    for (const auto& f : places)
        if (f.existsAsFile())
            return f.getFullPathName();
    // The bare name leaves the search to env, which uses the PATH set in `commande`.
    return "node";
}

juce::StringArray commande (const juce::String& nodeProgram, const juce::File& script, const juce::String& name,
                            const juce::File& passwordFile)
{
    // The PATH is set explicitly, so the lookup does not depend on the one this process was
    // started with.
    juce::StringArray args { "/usr/bin/env", "PATH=/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin",
                             nodeProgram, script.getFullPathName(), "--produit", "tactivane", "--only", name,
                             "--non-interactive" };
    if (passwordFile != juce::File())
        args.addArray ({ "--password-file", passwordFile.getFullPathName() });
    return args;
}

juce::String resultat (const juce::String& sortie)
{
    // The last matching line wins; the text is empty when the script wrote none.
    juce::String found;
    for (const auto& line : lignes (sortie))
        if (line.startsWith ("RESULT "))
            found = line.fromFirstOccurrenceOf ("RESULT ", false, false);
    return found;
}

Bilan interpreter (const juce::String& sortie, const juce::String& name)
{
    Bilan b;
    b.sortie = sortie;
    const auto result = resultat (sortie);
    // "RESULT ok updated" gives success with `misAJour` set, while "RESULT ok" alone gives a first
    // publication.
    if (result.startsWith ("ok"))
    {
        b.fin = Fin::succes;
        b.misAJour = result.contains ("updated");
        b.message = name + " is online" + (b.misAJour ? " (updated)." : ".")
                  + " It shows in the site admin and in the plugin's CLOUD tab.";
        return b;
    }
    // "BAD_PASSWORD" and "NEED_PASSWORD" share one outcome, so the caller can ask for a password
    // in both cases; only the message differs.
    if (result.contains ("NEED_PASSWORD") || result.contains ("BAD_PASSWORD"))
    {
        b.fin = Fin::motDePasse;
        b.message = result.contains ("BAD") ? texteMauvaisMotDePasse : texteMotDePasse;
        return b;
    }
    b.fin = Fin::echec;
    juce::String detail;
    // "RESULT error no space" gives the detail "no space". Without a result line the last
    // non-empty line of the output is shown instead.
    if (result.isNotEmpty())
        detail = result.contains ("error ") ? result.fromFirstOccurrenceOf ("error ", false, false) : juce::String();
    else
    {
        auto lines = lignes (sortie.trim());
        lines.removeEmptyStrings (false);
        detail = lines.isEmpty() ? juce::String ("no output") : lines[lines.size() - 1];
    }
    b.message = "Publishing failed: " + detail;
    return b;
}

Bilan executer (const Demande& demande, const std::atomic<bool>* stop, const std::function<void (const juce::String&)>& progres)
{
    auto dire = [&] (const juce::String& text) {
        if (progres)
            progres (text);
    };
    // Ends the run early with a message alone; the other fields keep their defaults.
    auto arret = [] (const juce::String& text) {
        Bilan b;
        b.message = text;
        return b;
    };

    const auto& preset = demande.preset;
    const auto name = preset.getFileNameWithoutExtension();
    // The name is passed after --only: one that begins with "-" would be read as an option.
    if (name.startsWith ("-"))
        return arret (texteNomRefuse);

    // The chosen takes are set before the export, which reads the same preset file.
    if (! demande.prises.isEmpty())
        PresetPreviewRenderer::setListenSlots (preset, demande.prises);

    dire ("Packing the sound...");
    const auto& reglages = demande.reglages;
    if (! reglages.exports.createDirectory())
        return arret ("Could not pack the sound.");
    const auto pack = reglages.exports.getChildFile (name + ".ovakpack");
    if (! OvakpackFormat::exportPresetFile (preset, pack))
        return arret ("Could not pack the sound.");
    // The preset is read after the export, and a pack marked incomplete stops here, before
    // anything is uploaded.
    if (auto root = XmlLecture::parseFile (preset))
        if (root->getBoolAttribute ("ovakpackIncomplete"))
            return arret ("Some samples were missing - the pack would be incomplete.");

    if (! reglages.script.existsAsFile())
        return arret ("The site project is not at ~/kestruma.");

    Bilan b;
    if (demande.motDePasse.isNotEmpty())
    {
        juce::String error;
        // Only the path of this file goes into the argument list, never the password itself.
        b.fichierMotDePasse = FichierMotDePasse::creer (demande.motDePasse, reglages.dossierMotDePasse, &error);
        if (b.fichierMotDePasse == juce::File())
            return arret ("Publishing failed: the password file: " + error);
    }

    dire ("Uploading the sound, its demos and its cover... (this can take a minute)");
    const auto arguments = commande (reglages.node, reglages.script, name, b.fichierMotDePasse);
    ProcessusEnfant::Options options;
    options.timeoutMs = reglages.limiteMs;
    options.maxBytes = reglages.maxOctets;
    const auto r = ProcessusEnfant::run (arguments, options, stop);
    // Deleted as soon as the process has ended, whatever its outcome. The result still carries the
    // path, though the file is gone.
    if (b.fichierMotDePasse != juce::File())
        b.fichierMotDePasse.deleteFile();

    const auto output = juce::String::fromUTF8 (r.output.data(), (int) r.output.size());
    juce::String read = output;
    // Exit codes 126 and 127 could also come from the script itself, so they mean "not started"
    // only when no result line was written. A run that timed out, was stopped or exceeded the
    // output limit counts as failed even if it had already printed "RESULT ok".
    if (! r.started || (envSansProgramme (r) && resultat (output).isEmpty()))
        read = "RESULT error could not start node";
    else if (r.timedOut || r.stopped)
        read = "RESULT error the upload script did not finish";
    else if (r.capped)
        read = "RESULT error the upload script wrote more than " + juce::String ((int) (reglages.maxOctets / 1024)) + " KB";

    auto bilan = interpreter (read, name);
    bilan.arguments = arguments;
    // `interpreter` stored the text it was given, which may be a substitute line; the real output
    // is put back here.
    bilan.sortie = output;
    bilan.fichierMotDePasse = b.fichierMotDePasse;
    return bilan;
}
} // namespace CoursePublication
