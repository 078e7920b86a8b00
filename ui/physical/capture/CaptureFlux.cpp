/*
 * Carries a sound file from a drop or the chooser to an object's capture slot. capturer starts the
 * job and remembers its target, the job's completion calls finish, and finish publishes the table
 * or shows the refusal. onChange tells the owner to refresh, and majPuits then reads names and
 * progress back into the wells.
 */
#include "ui/physical/capture/CaptureFlux.h"
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/physical/capture/PuitsSon.h"

CaptureFlux::CaptureFlux (PhysiqueEngine& objets) : moteur (objets) {}

CaptureFlux::~CaptureFlux() = default;

bool CaptureFlux::capturer (int objet, bool dure, const juce::File& file)
{
    if (job != nullptr || ! Physique::estSon (file))
        return false;
    // Keeps the low bit, as enCours does, so both agree on the object: 2 counts as 0.
    busyObject = objet & 1;
    busyHard = dure;
    job = std::make_unique<CaptureJob> (file, [this] (const Physique::ResultatCapture& r)
    {
        // The file is copied first because the job owns it. The job is released before finish so
        // that occupe is already false when onChange runs, and a new capture can start from there.
        const auto fichier = job->file();
        job.reset();
        finish (busyObject, busyHard, fichier, r);
    });
    if (onChange)
        onChange();
    return true;
}

void CaptureFlux::choisir (int objet, bool dure)
{
    const auto titre = dure ? "Choose the same object, struck hard" : "Choose a recording of a struck object (a glass, a pot, a bell)";
    Dialogs::get().chooseFile (chooser, titre, juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                               "*.wav;*.aif;*.aiff;*.flac", false, [this, objet, dure] (juce::File choix)
    {
        // capturer checks again here, since another analysis may have started while the chooser
        // was open.
        if (choix.existsAsFile())
            capturer (objet, dure, choix);
    });
}

void CaptureFlux::forgetHard (int objet)
{
    CaptureObjet::oublierHard (moteur, objet);
    if (onChange)
        onChange();
}

void CaptureFlux::finish (int objet, bool dure, const juce::File& file, const Physique::ResultatCapture& resultat)
{
    if (resultat.ok)
    {
        if (dure)
            CaptureObjet::capturerHard (moteur, objet, resultat.table);
        else
            CaptureObjet::capturerSoft (moteur, objet, resultat.table);
    }
    else
    {
        Dialogs::get().message ("CAPTURE", Physique::texteRefusCapture (file, resultat.message));
    }
    // Runs after a refusal too, so the wells can leave their analysing state.
    if (onChange)
        onChange();
}

void CaptureFlux::majPuits (PuitsSon& doux, PuitsSon& dur, int objet) const
{
    doux.setNomSon (CaptureObjet::nomCapture (moteur, objet, false));
    dur.setNomSon (CaptureObjet::nomCapture (moteur, objet, true));
    doux.setAnalyse (enCours (objet, false), progres());
    dur.setAnalyse (enCours (objet, true), progres());
}
