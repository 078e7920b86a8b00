#pragma once
#include "engines/physical/AnalyseCapture.h"
#include "ui/physical/capture/CaptureJob.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class PhysiqueEngine;
class PuitsSon;

/** The capture flow of the objects engine's two objects: one recording at a time is analysed on a
    worker, then becomes the SOFT or HARD capture of its object; a refusal shows the "CAPTURE"
    alert and changes nothing. While one analysis runs, no other file is taken.
    Thread: message. */
class CaptureFlux
{
public:
    explicit CaptureFlux (PhysiqueEngine& objets);
    ~CaptureFlux();

    /** Starts analysing `file` for object `objet` (0 = A, 1 = B), SOFT or HARD (`dure`). False,
        and nothing started, while another analysis runs or when the file is not a .wav, .aif,
        .aiff or .flac. */
    bool capturer (int objet, bool dure, const juce::File& file);
    /** Opens the chooser for a SOFT (or HARD) recording of `objet`, in the home folder; the chosen
        existing file is captured as by capturer, a cancel or a vanished file does nothing. */
    void choisir (int objet, bool dure);
    /** Empties the HARD slot of `objet`. */
    void forgetHard (int objet);

    /** Where the result of an analysis goes (the worker's completion, or a test directly): on
        success the table is published into the object, otherwise the alert is shown. */
    void finish (int objet, bool dure, const juce::File& file, const Physique::ResultatCapture& resultat);

    /** Shows object `objet`'s slots on its two wells: the recordings' names, and "Analysing…"
        with the progress on the well whose file is being analysed. */
    void majPuits (PuitsSon& doux, PuitsSon& dur, int objet) const;

    bool occupe() const noexcept { return job != nullptr; }
    /** True while the file for this object and slot is being analysed. */
    bool enCours (int objet, bool dure) const noexcept { return job != nullptr && busyObject == (objet & 1) && busyHard == dure; }
    float progres() const noexcept { return job != nullptr ? job->progress() : 0.0f; }

    /** Run after every change of a slot and when an analysis starts or ends. */
    std::function<void()> onChange;

private:
    PhysiqueEngine& moteur;
    std::unique_ptr<CaptureJob> job;
    std::unique_ptr<juce::FileChooser> chooser;
    int busyObject = 0;
    bool busyHard = false;
};
