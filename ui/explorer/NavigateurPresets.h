#pragma once
#include "core/events/JobRunner.h"
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/explorer/ChipPanel.h"
#include "ui/explorer/CompactHeader.h"
#include "ui/explorer/CurrentSoundPanel.h"
#include "ui/explorer/ExplorerHeader.h"
#include "ui/explorer/ExplorerHeaderActions.h"
#include "ui/explorer/ExplorerKeys.h"
#include "ui/explorer/ExplorerMacroKnobs.h"
#include "ui/explorer/ExplorerMenus.h"
#include "ui/explorer/ExplorerPointer.h"
#include "ui/explorer/ExplorerRowModel.h"
#include "ui/explorer/ExplorerSearchField.h"
#include "ui/explorer/LibraryScan.h"
#include "ui/explorer/SoundFileActions.h"
#include "ui/explorer/SoundOverlays.h"
#include "library/BibliothequeSons.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <memory>

/** The sound explorer: every preset file its host offers as list rows, with search, header tabs,
    type, tag and pack chips, six sorts (rating among them), ratings and favourites; in the full form also the current sound
    with its artwork and the four macro knobs. It reads the library itself (`library`, from
    the `fichiers` callback) and reports back only through its callbacks: `charger` with a chosen
    file, `fermer`, `renomme` (old, new; an empty new file when the sound went to the Trash).

    Two forms: the full one (hosts lay it out at any size, designed for 768 x 614) and the compact
    one of the side panel (`setCompact`). It draws its tabs, chips and buttons itself from plain
    rectangles (the full form's header band is its `header`); the list is a `juce::ListBox` whose model is its `rowModel`. While showing it polls the macros
    every 66 ms through the shared poll ticker.

    Tree properties: `count` (visible rows), `rows` (their names in list order), `query`, `tab`
    ("all", "fav" or "packs"), `sort` (a sort key of `BibliothequeSons::cleDuTri`), `current`
    (the current sound's name). Thread: message. */
class NavigateurPresets : public juce::Component,
                          private PollTicker::Client,
                          private juce::ChangeListener
{
public:
    /** The explorer's twelve colours, slots 0-11 in declaration order. */
    struct Palette
    {
        juce::Colour c0 { 0xff0b1117 }, c1 { 0xff111a21 }, c2 { 0xff142029 }, c3 { 0xff182630 }, c4 { 0xff1e2a33 },
            c5 { 0xff2c3b46 }, c6 { 0xffe6eef2 }, c7 { 0xff8b9aa5 }, c8 { 0xff56646e }, c9 { 0xff5fe0ff },
            c10 { 0xffb9c4cb }, c11 { 0xff0e151b };

        /** Slot i (0-11). */
        juce::Colour& operator[] (int i);
        juce::Colour operator[] (int i) const { return const_cast<Palette&> (*this)[i]; }
    };
    using Son = BibliothequeSons::Son;

    NavigateurPresets();
    ~NavigateurPresets() override;

    // ---- What the host fills (an empty one is skipped) ----
    std::function<juce::Array<juce::File>()> fichiers;
    std::function<juce::File()> courant;
    std::function<void (const juce::File&)> charger;
    std::function<void()> fermer;
    std::function<void (const juce::File& ancien, const juce::File& nouveau)> renomme;
    std::function<void()> ouvrirExplore;
    std::function<void()> ouvrirSF2;
    std::function<void()> ouvrirCloud;
    /** The site link shows: ouvrirCloud is filled and a catalogue address is set (the explorer
        lays out again when the address is kept in the settings). */
    bool hasCloudLink() const;
    std::function<void (juce::PopupMenu&)> completerMenu;
    std::function<void (const juce::File&)> ouvrirPrises;
    std::function<void (const juce::File&, int slot)> rendrePrise;
    /** The row menu offers "Publish to site..." where the site project's upload script is on this
        machine (else only with Alt held as it opens). */
    bool publicationPermise = false;

    /** An explorer on the preset files of one folder (`*.xml` but `Packs.xml`, sorted by path),
        the callbacks given: how engine preset bars open one on their own folder. */
    static std::unique_ptr<NavigateurPresets> forFolder (const juce::File& folder, std::function<void (NavigateurPresets&)> callbacks);

    /** The library the rows come from; its filter state is the explorer's. */
    BibliothequeSons library;

    /** Prepares and shows the explorer: re-reads, lays out, filters, shows the current sound,
        takes the focus. */
    void ouvrir();
    /** Re-reads the library from `fichiers`. */
    void relire();
    /** Re-reads the library like `relire`, but a library of `backgroundReadThreshold` sounds or more
        is read on a worker: the rows read before stay listed and "Reading…" shows until the new
        ones arrive and are filtered with the filters of that moment. */
    void rereadInBackground();
    static constexpr int backgroundReadThreshold = 1000;
    /** True while a background read is on its way. */
    bool enLecture() const noexcept { return scan.reading(); }
    /** Filters and sorts again, refreshes the list, the selection and the tree properties. */
    void filtrer();
    /** Whether a sound passes every filter (the front panel steps through these). */
    bool passe (const Son& son) const { return library.passe (son, false, false); }

    /** Switches to the compact form (for good). */
    void setCompact (bool);
    bool isCompact() const noexcept { return compact; }
    void setPalette (const Palette&);
    /** The colour set for the current style, from the SynthUI palette. */
    static Palette paletteDuStyle();
    const Palette& getPalette() const noexcept { return palette; }

    void selectionnerCourant();
    int indexCourant() const;
    void choisirLigne (int row);
    void montrerCourant();
    /** The host's current sound changed: selects its row and shows it in the current-sound panel. */
    void followCurrent();

    /** Header tab: 0 all sounds, 1 favourites, 2 packs. */
    void chooseTab (int tab);
    int currentTab() const;
    /** Sort by a `BibliothequeSons::Tri`. */
    void chooseSort (int tri);
    /** The search text (as typed in the field). */
    void chercher (const juce::String& text);
    /** The sound's action menu, the title, sort, type and pack menus. */
    ExplorerMenus menus { *this };
    /** What the menus do to a sound's files (favourite, pack, tags, rename, duplicate, delete). */
    SoundFileActions fileActions { *this };
    /** Whether anything filters (Reset has something to undo). */
    bool canReset() const;
    /** Nothing filters any more. */
    void resetAll();

    /** The save dialog's edit form and the publication window, over the top-level component. */
    SoundOverlays overlays { *this };

    // ---- Component ----
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    /** The chip panel over the list: which one is open, its chips and titles, their toggling. */
    ChipPanel chipPanel { *this };
    /** The full form's current-sound band (artwork, name, details, favourite mark, macro names). */
    CurrentSoundPanel currentSound { *this };
    /** The compact form's header (title, favourites, search, Reset, the three chip toggles). */
    CompactHeader compactHeader { *this };
    /** The full form's header band (its targets, tabs, chips and tokens). */
    ExplorerHeader header { *this };
    /** What the full and the compact header's targets do. */
    ExplorerHeaderActions headerActions { *this };
    /** The count text of the full header: "240 sounds", or "12 of 240" while filtered. */
    juce::String countText() const;
    /** The hovered target and where a click goes. */
    ExplorerPointer pointer { *this };
    /** What Return, Escape and the arrows do. */
    ExplorerKeys keys { *this };

    /** The search field, "recherche". */
    ExplorerSearchField searchField { *this };
    /** The list's rows: their painting and clicks, and the text where no row shows. */
    ExplorerRowModel rowModel { *this };
    juce::ListBox liste;
    /** The four macro knobs of the full form. */
    ExplorerMacroKnobs macroKnobs { *this };

    /** Whether the macro poll runs (only while the full form is showing). */
    bool isPolling() const { return showingPoll.isPolling(); }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool frameTick() override;
    void publishProperties();
    void placerA();

    Palette palette;
    bool compact = false;

    friend class LibraryScan;
    /** The background read of a large library. */
    LibraryScan scan { *this };

    /** The macro poll, while the full form shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, 66 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (NavigateurPresets)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigateurPresets)
};
