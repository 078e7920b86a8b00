#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/FicheSon.h"
#include <functional>

class JobRunner;
struct FrontPanelSide;

/** The front panel's poster: what it shows of the current sound (the framed cover, the tags or
    the pack, the name, the description and the expressions it answers; the welcome text while no
    sound is current). It keeps the sound last asked for, reads it with its cover on the panel's
    worker and takes the reading only while it is still the one asked for. Thread: message. */
class FrontPoster
{
public:
    /** The readings run on `worker` and are dropped once `panneau` is gone; `arrived` is
        called when a new poster is taken. */
    FrontPoster (FrontPanelSide&, juce::Component& panneau, JobRunner& worker, std::function<void()> arrived);

    /** Reads what the poster shows of a sound, on the worker (stops a playing take); the poster
        changes when the reading arrives. */
    void lirePreset (const juce::File& fichier);
    /** Reads `courant` when it is not the sound last asked for, or (with `checkDates`) when its cover
        or sidecar changed since; true when a reading was asked for. */
    bool suivre (const juce::File& courant, bool checkDates);
    /** Forgets the sound asked for: the next `suivre` reads it again. */
    void oublier() { presetLu = {}; }
    /** The sound last asked for (empty for none). */
    const juce::String& getAskedPreset() const noexcept { return presetLu; }
    /** True once the poster shows the sound last asked for. */
    bool isPosterUpToDate() const;
    const FicheSon& getSoundSheet() const noexcept { return fiche; }
    FicheSon& getSoundSheet() noexcept { return fiche; }

    /** The framed crop of `source` (the crop's top-left at `crop`, in fractions of the picture,
        `zoom` its width's fraction, clamped to 0.05 .. 1) drawn over an image of twice the size of
        `boite`; null without a source. Thread: any. */
    static juce::Image frameCrop (const juce::Image& source, juce::Point<float> crop, float zoom, juce::Rectangle<float> boite);
    const juce::Image& getPosterImage() const noexcept { return affiche; }

    /** The poster under the name `nom`: with a current sound its texts and the expressions it
        answers, else `welcome` (what to do) under the name. */
    void dessiner (juce::Graphics&, const juce::String& nom, bool courant, const juce::String& welcome) const;

private:
    void receiveSheet (FicheSon sheet, const juce::Image& image);
    void drawBackground (juce::Graphics&, juce::Rectangle<float> p, bool courant) const;

    FrontPanelSide& processeur;
    juce::Component& panneau;
    JobRunner& worker;
    std::function<void()> arrived;
    FicheSon fiche;
    juce::Image affiche;
    juce::String presetLu;
};
