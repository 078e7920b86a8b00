#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/JobRunner.h"
#include "core/events/PollTicker.h"
#include "instrument/FrontPanelSide.h"
#include "ui/front/FavouriteMark.h"
#include "ui/front/FrontCatalogue.h"
#include "ui/front/FrontDemoTakes.h"
#include "ui/front/FrontDrops.h"
#include "ui/front/FrontHeaderBand.h"
#include "ui/front/FrontMacroKnobs.h"
#include "ui/front/FrontPace.h"
#include "ui/front/FrontPlayMeters.h"
#include "ui/front/FrontPointer.h"
#include "ui/front/FrontPoster.h"
#include "ui/front/FrontPresetNavigator.h"
#include "ui/front/FrontSoundList.h"
#include "ui/front/FrontTuningSwitch.h"
#include <functional>
#include <memory>

class OndavellProcessor;

/** The front panel: the simple face of the instrument, drawn in code on a 768 x 614 design canvas
    (the top-level editor scales it). It shows one sound at a time as a poster (cover, tags, pack,
    description, the expressions it answers, its demo takes), a 60-key ruler of the held notes,
    three gauges, four macro knobs, a tuning switch and a capsule that steps through the sounds of
    Documents/Tactivane/Presets and marks favourites. A plain click on the name opens the sound
    browser over the whole panel; the panel owns the catalogue service the browser reads, starts
    it and listens to it. An alt-click on the name opens the preset navigator.

    It never loads a sound itself: it records the file as the processor's `presetFacade` and hands
    it to `ouvrirPreset` (the full editor's loader). While it shows it is polled by the poll ticker
    (every 16 ms at most; slower at rest), at the pace FrontPace counts: the icon every poll, the
    slower parts when their turn comes. Live values are read from
    the processor without a lock (relaxed atomics). Boxes come from the layout table Disposition.
    The parts with state of their own are the panel's: the header band (FrontHeaderBand), the
    sound list (FrontSoundList), the poster (FrontPoster), the catalogue service and the sound
    browser (FrontCatalogue), the preset navigator (FrontPresetNavigator), the macro knobs
    (FrontMacroKnobs), the tuning switch (FrontTuningSwitch), the mark, ruler and gauges
    (FrontPlayMeters), the demo takes (FrontDemoTakes), the drops (FrontDrops), the favourite mark
    (FavouriteMark), the pointer (FrontPointer) and the polling pace (FrontPace).
    Thread: message. */
class FacadeTactivane : public juce::Component,
                        public juce::FileDragAndDropTarget,
                        public juce::TooltipClient,
                        private PollTicker::Client,
                        private juce::ChangeListener
{
public:
    static constexpr int largeur = 768, hauteur = 614;

    explicit FacadeTactivane (OndavellProcessor&);
    ~FacadeTactivane() override;

    /** Loads a preset file into the instrument; set by the top-level editor. */
    std::function<void (const juce::File&)> ouvrirPreset;
    /** Called when the icon or logo is clicked; the logo is not clickable while unset. */
    std::function<void()> surLogo;
    /** A plain click on the sound's name: opens the sound browser (set by the panel to
        openSounds); unset, it does nothing. */
    std::function<void()> openNavigator;
    /** Imports a pack file (.ovakpack) and plays it; set by the top-level editor. Unset, packs
        dropped on the panel are refused. */
    std::function<void (const juce::File&)> openPack;

    // A first start, drops and the way to the editor --------------------------------------------
    /** What the poster says while no sound is current: the last drop's message, else what to do
        on an empty start (no sounds yet) or with sounds but none chosen. */
    juce::String welcomeNotice();
    /** Takes dropped files: the first preset (.xml) is loaded, else the first pack (.ovakpack)
        imported. A file that is neither, or a preset that does not read, is refused with a
        message naming it and the reason (shown on the poster; returned). Empty when one was taken. */
    juce::String dropFiles (const juce::StringArray& fichiers);
    /** The header band: logo, gear, version, capsule and the EXPERT button (the visible way to the
        full editor, calling surLogo; hidden while it is unset). */
    FrontHeaderBand& getHeaderBand() noexcept { return headerBand; }
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;
    /** The tooltips of the painted controls (the pointer's). */
    juce::String getTooltip() override;

    // The sound browser ----------------------------------------------------------------------------
    /** Opens the sound browser laid over the panel (installed and catalogue sounds). */
    void openSounds();
    /** The catalogue service (started with the panel, which is its listener), the sound browser
        and the first start's wait for the delivered sounds. */
    FrontCatalogue& getCatalogue() noexcept { return catalogue; }
    const FrontCatalogue& getCatalogue() const noexcept { return catalogue; }

    // The sounds and the current one ------------------------------------------------------------
    /** Called once after construction: takes the processor's current sound, or on the first start
        (processor's facadeStarted) picks the first sound of the pack "Tactivane" (the preset
        navigator then filters on it), else the first. */
    void demarrer();
    /** Stops the polling until the panel shows again (tests drive `tick` by hand). */
    void arreter() { PollTicker::leave (*this); }
    bool isPolling() const { return PollTicker::isJoined (*this); }
    /** The sounds stepped through and the current one. */
    FrontSoundList& getSounds() noexcept { return sounds; }
    /** Loads sound `index` of the sounds' mesPresets(); nothing outside the list or without
        ouvrirPreset. */
    void allerA (int index);
    /** Steps to the previous (-1) or next (+1) sound, wrapping; while the preset navigator
        filters, through its filtered sounds in its order. */
    void pas (int delta);
    /** The preset navigator (alt-click on the name), hidden until opened. */
    FrontPresetNavigator& getPresetNavigator() noexcept { return presetNavigator; }
    /** The current sound's favourite flag (read from its sidecar, cached). */
    bool isFavourite();
    /** Toggles the favourite mark through the sidecar; the mark flips only once it is written.
        False when there is no current sound or the sidecar was not written. */
    bool basculerAime();
    /** What the poster shows of the current sound, read on the panel's worker. */
    FrontPoster& getPoster() noexcept { return poster; }

    // Knobs --------------------------------------------------------------------------------------
    /** The four macro knobs, their captions and the rename editor. */
    FrontMacroKnobs& getMacroKnobs() noexcept { return macroKnobs; }

    // Tuning switch -------------------------------------------------------------------------------
    FrontTuningSwitch& getTuningSwitch() noexcept { return tuningSwitch; }

    // Demo takes -----------------------------------------------------------------------------------
    /** The take buttons, their menus and the one playing. */
    FrontDemoTakes& getDemoTakes() noexcept { return demoTakes; }

    /** The pointer: hover, clicks (`clickAt`, the batch's click-at) and the window-size menu. */
    FrontPointer& getPointer() noexcept { return pointer; }

    // Live side -------------------------------------------------------------------------------------
    /** One 16 ms tick (what the timer does). */
    void tick();
    /** The mark's level and tilt, the held notes and the gauges. */
    const FrontPlayMeters& getPlayMeters() const noexcept { return playMeters; }
    /** Repaints asked by the panel itself (tests count them). */
    int getRepaintCount() const noexcept { return repaintCount; }

    // Layout ------------------------------------------------------------------------------------------

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    /** A change of the catalogue service: the sounds are listed again and the browser follows. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void followVisibility();
    void repaintArea (juce::Rectangle<float> zone);
    void repaintAll();
    /** One poll while the panel shows; a hidden panel leaves the ticker (shown again, it joins). */
    bool frameTick() override;
    /** Runs `pas` 16 ms ticks at once: the icon once, each slower part once when its turn came. */
    void advance (int pas);
    void tickNotes();
    /** The knobs, tuning, header, current sound, poster and takes; with `fichiers`, the presets
        folder's entry count and the poster's file dates too. */
    void slowTick (bool fichiers);
    void publishProperties();
    void drawFooter (juce::Graphics&) const;

    FrontPanelSide processeur;
    FrontSoundList sounds;
    FrontPoster poster { processeur, *this, worker, [this] { publishProperties(); repaintAll(); } };

    FrontTuningSwitch tuningSwitch { processeur, [this] { return sounds.fichierCourant().getFullPathName(); }, [this] { repaintAll(); } };

    FrontDemoTakes demoTakes { processeur, poster.getSoundSheet(), [this] { return poster.getAskedPreset(); }, [this] { return poster.isPosterUpToDate(); },
                               [this] { repaintArea (FrontDemoTakes::zone()); }, [this] { publishProperties(); } };
    FrontMacroKnobs macroKnobs;
    FrontPresetNavigator presetNavigator;
    /** The catalogue service and the sound browser that reads it. */
    FrontCatalogue catalogue;
    bool isBusy() const;
    /** Publishes the properties again when the busy flag they show is out of date. */
    void publishBusy();
    /** The logo, the gear, the version, the capsule and the EXPERT button. */
    FrontHeaderBand headerBand;
    /** The last drop's refusal (shown while no sound is current); cleared by the next sound. */
    FrontDrops drops;
    FrontPointer pointer { *this };

    FavouriteMark favourite;

    FrontPlayMeters playMeters;
    FrontPace pace;
    int repaintCount = 0;
    /** Reads posters and decodes covers; declared last, so it is joined before anything it reaches. */
    JobRunner worker { "FacadeTactivane" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FacadeTactivane)
};
