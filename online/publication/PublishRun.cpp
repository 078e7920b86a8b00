/*
 * Packs a sound, runs the upload script as a child process and turns what it printed into an
 * Outcome. The name, the pack, the script and the password file are dealt with in that order, and
 * a failure in one ends the run early as End::stopped with a text. Afterwards the script's output,
 * or a substitute RESULT line when the script did not start or finish properly, goes through the
 * same reader, so answers are mapped to ends in one place. The password file exists only around
 * the script's run. No state is kept between runs.
 */
#include "online/publication/PublishRun.h"
#include "online/publication/PasswordFile.h"
#include "core/settings/Produits.h"
#include "core/system/ProcessusEnfant.h"
#include "core/xml/XmlLecture.h"
#include "library/DemoTakes.h"
#include "library/OvakpackFormat.h"

namespace PublishRun
{
namespace
{
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::StringArray splitLines (const juce::String& text)
{
    juce::StringArray lines;
    // A lone carriage return also ends a line, so "10%\rRESULT ok" gives two lines. The pair is
    // replaced first; otherwise it would become two line ends.
    lines.addLines (text.replace ("\r\n", "\n").replace ("\r", "\n"));
    return lines;
}

/** env's own exit codes when it could not run the program it was given. */
bool envCouldNotRun (const ProcessusEnfant::Result& r)
{
    return r.exitCode == 126 || r.exitCode == 127;
}
} // namespace

Settings Settings::defaults()
{
    Settings r;
    r.script = home().getChildFile ("kestruma/scripts/publish-onda-presets.mjs");
    // Qualified because inside Settings the plain name means the field.
    r.node = PublishRun::node();
    r.exports = Produits::sousDossier ("CloudExports");
    r.passwordFolder = PasswordFile::folder();
    return r;
}

juce::Array<juce::File> nodePlaces()
{
    return { juce::File ("/usr/local/bin/node"), juce::File ("/opt/homebrew/bin/node"), juce::File ("/usr/bin/node") };
}

juce::String node (const juce::Array<juce::File>& places)
{
    for (const auto& f : places)
        if (f.existsAsFile())
            return f.getFullPathName();
    return "node";
}

juce::StringArray commandLine (const juce::String& nodeProgram, const juce::File& script, const juce::String& name,
                            const juce::File& passwordFile, bool replace)
{
    // env looks the program up in the PATH set here, so a bare "node" does not depend on the PATH
    // the application was started with.
    juce::StringArray args { "/usr/bin/env", "PATH=/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin",
                             nodeProgram, script.getFullPathName(), "--produit", "tactivane", "--only", name,
                             "--non-interactive" };
    // Only the file's path goes on the command line, so the password itself is not in the
    // arguments kept in the Outcome.
    if (passwordFile != juce::File())
        args.addArray ({ "--password-file", passwordFile.getFullPathName() });
    if (replace)
        args.add ("--replace");
    return args;
}

juce::String resultText (const juce::String& output)
{
    juce::String found;
    // The loop runs on after a match, so a later line wins: "RESULT NEED_PASSWORD" followed by
    // "RESULT ok updated" gives "ok updated".
    for (const auto& line : splitLines (output))
        if (line.startsWith ("RESULT "))
            found = line.fromFirstOccurrenceOf ("RESULT ", false, false);
    return found;
}

juce::String otherAuthorText (const juce::String& name, const juce::String& author)
{
    return name + " is already published by " + (author.isEmpty() ? juce::String ("another developer") : author)
         + ". Replace their sound with yours?";
}

Outcome readOutput (const juce::String& output, const juce::String& name)
{
    Outcome b;
    b.output = output;
    const auto result = resultText (output);
    if (result.startsWith ("ok"))
    {
        b.end = End::success;
        b.updated = result.contains ("updated");
        b.message = name + " is online" + (b.updated ? " (updated)." : ".")
                  + " It shows in the catalogue and in the explorer's Cloud tab.";
        return b;
    }
    // Tested before the password words, which are searched for anywhere in the text: an author's
    // name containing one would otherwise be taken for a password request.
    if (result.startsWith ("OTHER_AUTHOR"))
    {
        b.end = End::otherAuthor;
        b.author = result.fromFirstOccurrenceOf ("OTHER_AUTHOR", false, false).trim();
        b.message = otherAuthorText (name, b.author);
        return b;
    }
    if (result.contains ("NEED_PASSWORD") || result.contains ("BAD_PASSWORD"))
    {
        b.end = End::password;
        // When the answer holds both words, the wrong-password text wins.
        b.message = result.contains ("BAD") ? wrongPasswordText : passwordRequestText;
        return b;
    }
    b.end = End::failure;
    // "RESULT error disk full" gives the detail "disk full". Without any RESULT text, the last
    // non-empty line of the output stands in, as that is often where a crashed script says why.
    juce::String detail;
    if (result.isNotEmpty())
        detail = result.contains ("error ") ? result.fromFirstOccurrenceOf ("error ", false, false) : juce::String();
    else
    {
        auto lines = splitLines (output.trim());
        lines.removeEmptyStrings (false);
        detail = lines.isEmpty() ? juce::String ("no output") : lines[lines.size() - 1];
    }
    b.message = "Publishing failed: " + detail;
    return b;
}

Outcome run (const Request& request, const std::atomic<bool>* stop, const std::function<void (const juce::String&)>& progress)
{
    auto tell = [&] (const juce::String& text) {
        if (progress)
            progress (text);
    };
    // Leaves end at its default, stopped, and the arguments empty, which tells the caller that no
    // script ran.
    auto endWith = [] (const juce::String& text) {
        Outcome b;
        b.message = text;
        return b;
    };

    const auto& preset = request.preset;
    const auto name = preset.getFileNameWithoutExtension();
    // The name is passed after --only: one that begins with "-" would be read as an option.
    if (name.startsWith ("-"))
        return endWith (dashNameText);

    // Done before packing, so the pack is made from a preset that already holds the chosen takes.
    // An empty list leaves the preset's own choice alone.
    if (! request.takes.isEmpty())
        PresetPreviewRenderer::setListenSlots (preset, request.takes);

    tell ("Packing the sound...");
    const auto& settings = request.settings;
    if (! settings.exports.createDirectory())
        return endWith ("Could not pack the sound.");
    const auto pack = settings.exports.getChildFile (name + ".ovakpack");
    if (! OvakpackFormat::exportPresetFile (preset, pack))
        return endWith ("Could not pack the sound.");
    // Read from the preset after the export; moved above it, this would test the file's earlier
    // state.
    if (auto root = XmlLecture::parseFile (preset))
        if (root->getBoolAttribute ("ovakpackIncomplete"))
            return endWith ("Some samples were missing - the pack would be incomplete.");

    // Comes after packing, so the pack is already in the exports folder when the script turns out
    // to be absent.
    if (! settings.script.existsAsFile())
        return endWith ("The site project is not at ~/kestruma.");

    Outcome b;
    // The last step before the script, so none of the early returns above can leave a password on
    // disk.
    if (request.password.isNotEmpty())
    {
        juce::String error;
        b.passwordFile = PasswordFile::create (request.password, settings.passwordFolder, &error);
        if (b.passwordFile == juce::File())
            return endWith ("Publishing failed: the password file: " + error);
    }

    tell ("Uploading the sound, its demos and its cover... (this can take a minute)");
    const auto arguments = commandLine (settings.node, settings.script, name, b.passwordFile, request.replace);
    ProcessusEnfant::Options options;
    options.timeoutMs = settings.limitMs;
    options.maxBytes = settings.maxBytes;
    const auto r = ProcessusEnfant::run (arguments, options, stop);
    // Deleted whatever the result, before the answer is looked at. The File object still holds the
    // path, which the outcome reports.
    if (b.passwordFile != juce::File())
        b.passwordFile.deleteFile();

    const auto output = juce::String::fromUTF8 (r.output.data(), (int) r.output.size());
    juce::String answer = output;
    // The script could itself exit with 126 or 127, so those codes count as a failed start only
    // when no RESULT text was printed. A run that timed out, was stopped or went over the cap is a
    // failure even if it had already printed "RESULT ok".
    if (! r.started || (envCouldNotRun (r) && resultText (output).isEmpty()))
        answer = "RESULT error could not start node";
    else if (r.timedOut || r.stopped)
        answer = "RESULT error the upload script did not finish";
    else if (r.capped)
        answer = "RESULT error the upload script wrote more than " + juce::String ((int) (settings.maxBytes / 1024)) + " KB";

    auto outcome = readOutput (answer, name);
    outcome.arguments = arguments;
    // readOutput stored the text it was given, which may be the substitute line; this puts back
    // what the script really wrote.
    outcome.output = output;
    outcome.passwordFile = b.passwordFile;
    return outcome;
}
} // namespace PublishRun
