/*
 * Runs the catalogue server as a child process on a temporary folder and learns its address from
 * the first line it prints. Adding a pack runs the same script a second time on that folder, and
 * faults are written there as a file.
 */
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"

namespace testsupport
{
ServeurCatalogue::ServeurCatalogue (const juce::StringArray& options)
{
    dossier = juce::File::createTempFile ("catalogue");
    dossier.createDirectory();
    // Port 0 lets the system pick a free port, so the address is known only from the server's
    // output.
    juce::StringArray args { "python3", ONDAVELL_SITE_SCRIPT, "--folder", dossier.getFullPathName(), "--port", "0" };
    args.addArray (options);
    if (! processus.start (args, juce::ChildProcess::wantStdOut))
        return;
    juce::String ligne;
    const auto fin = juce::Time::getMillisecondCounter() + 20000;
    char c = 0;
    while (juce::Time::getMillisecondCounter() < fin && processus.readProcessOutput (&c, 1) == 1 && c != '\n')
        ligne += c;
    if (ligne.startsWith ("serving http://127.0.0.1:"))
        racine = ligne.fromFirstOccurrenceOf ("serving ", false, false).trim();
}

ServeurCatalogue::~ServeurCatalogue()
{
    if (processus.isRunning())
        processus.kill();
    // The process must have ended before the folder it serves is deleted.
    processus.waitForProcessToFinish (5000);
    dossier.deleteRecursively();
}

bool ServeurCatalogue::ajouter (const juce::File& pack, const juce::String& name, const juce::StringArray& options)
{
    juce::StringArray args { ONDAVELL_SITE_SCRIPT, "--folder", dossier.getFullPathName(), "--add", pack.getFullPathName(), "--name", name };
    args.addArray (options);
    return runProgram ("python3", args, 30000).exitCode == 0;
}

void ServeurCatalogue::fautes (const juce::String& json) const
{
    dossier.getChildFile ("faults.json").replaceWithText (json);
}
} // namespace testsupport
