#pragma once
#include "core/events/PollTicker.h"
#include "library/DemoTakes.h"
#include "library/PreviewRenderWatch.h"
#include "ui/midi/TakeMenus.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The takes panel of the MIDI page: the five demo takes of the editor's current preset (MIDI
    file, notes and length, preview WAV present, rendering or playing, default take, LISTEN
    order), polled every 200 ms while it shows, and what the user does with them (play, render, store the page's
    notes, open, choose a file, default, LISTEN, show in the file manager, clear). It renders
    nothing itself and reaches the rest of the program only through its callbacks, which its
    owners fill after constructing it; an empty one is never called. Thread: message. */
class PanneauPrises : public juce::Component, public juce::TooltipClient, private PollTicker::Client
{
public:
    PanneauPrises();
    ~PanneauPrises() override;

    // Filled by the full editor.
    std::function<juce::File()> presetCourant;
    // Filled by the page.
    std::function<int()> nbNotesChoisies;
    std::function<void (int)> rangerSelection;
    std::function<void (int)> rangerMotif;
    std::function<void (const juce::File&)> ouvrirMidi;
    // Filled by the full editor.
    std::function<void (const juce::File&)> jouerWav;
    std::function<bool (const juce::File&)> wavEnLecture;
    std::function<void (const juce::File&, int)> rendreApercu;
    std::function<void()> enregistrerPreset;
    // Filled by the page.
    std::function<void()> plier;
    /** Whether previews can be played and rendered now (the editor holds a bank panel); empty
        counts as yes. While no, play and render are disabled and say where they happen. */
    std::function<bool()> previewsAvailable;

    /** The take state is read again at the next tick (a file the takes use may have changed). */
    void rereadSoon() { relire = true; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    /** Reads the take state again where it may have changed; true when the panel was repainted. */
    bool poll();
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    juce::String getTooltip() override;

    void dessinerLigne (juce::Graphics&, int row);
    static juce::Font police (float size, bool bold);
    void jouer (int slot);
    void apresEcriture (int slot);

    /** The take menu, the header menu and the chooser of a take's file. */
    TakeMenus menus { *this };

    /** The tooltip of the play and render entries while previews are not possible. */
    static const char* const previewsElsewhereText;

    juce::File preset;
    EtatPrises etat;
    juce::Array<int> lecteurs;
    juce::uint32 derniereLecture = 0;
    bool relire = true;
    int notesChoisies = 0;
    int survol = -1;
    bool wavPresent[5] {};
    bool wavJoue[5] {};
    /** Slots whose preview was asked for and has not appeared yet (given up after two minutes). */
    PreviewRenderWatch enRendu;

    /** The path is set, exists and is not a folder. */
    static bool isFileOnDisk (const juce::File& f) { return f != juce::File() && f.existsAsFile(); }
    bool presetPose() const { return preset != juce::File(); }
    bool previewsPossible() const { return ! previewsAvailable || previewsAvailable(); }
    /** The hover code at a point (100 fold, 101 menu, 102 save, 0..4 rows, -1 elsewhere). */
    int codeA (juce::Point<int>) const;
    bool isRendering (int slot) const { return enRendu.waiting (slot) && ! wavPresent[slot]; }
    /** The tree's props: `preset` and `slots` (a word per take). */
    void updateProperties();
    bool frameTick() override;
};
