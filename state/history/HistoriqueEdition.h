#pragma once
#include "core/events/PollTicker.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** The undo and redo history of the whole instrument: snapshots of the state as one-line XML
    texts, taken at quiet moments (a while after a mouse release or wheel move, or every 1.5 s,
    never while a mouse button is down), at most `capacite` of them. With a `compteur`, the
    1.5 s snapshots are taken only while it moved within the last `veilleMs`: an instrument that
    nobody touches is never read. A step moves the position at
    once and applies the state 120 ms after the last step, through `appliquer`, whose completion
    re-records the applied text in place. A change of the edited file (`identite`) restarts the
    list after four quiet ticks. The ticks come from the poll ticker between `demarrer` and
    `arreter`. The clock and the mouse-button query are injected, so the whole history is driven
    by `tic` in tests. It owns no state of the instrument: it reads
    and applies whole states through its callbacks.
    Thread: message (the ticks, the calls, the completion). */
class HistoriqueEdition : private PollTicker::Client
{
public:
    HistoriqueEdition();
    ~HistoriqueEdition() override;

    static constexpr int capacite = 200;
    static constexpr int periodeMs = 100;
    static constexpr double delaiApplicationMs = 120.0;
    static constexpr double delaiRelacheMs = 250.0;
    static constexpr double periodePhotoMs = 1500.0;
    static constexpr int ticsDAttente = 4;
    static constexpr double veilleMs = 6000.0;

    /** The state to record (null: nothing recorded). */
    std::function<std::unique_ptr<juce::XmlElement>()> fournirPhoto;
    /** Applies a recorded state, then calls the completion once when it is in place. */
    std::function<void (const juce::XmlElement&, std::function<void()>)> appliquer;
    /** True while no snapshot may be taken (COMPARE engaged). */
    std::function<bool()> occupe;
    /** The file the edited state belongs to. */
    std::function<juce::File()> identite;
    /** Called after the list or the position changed. */
    std::function<void()> surChangement;
    /** The millisecond clock (the framework's high-resolution counter by default). */
    std::function<double()> horloge;
    /** True while a mouse button is down (never by default). */
    std::function<bool()> boutonEnfonce;
    /** A number that moves whenever the state may have changed (EditCounter and whatever else
        the owner counts); read once a tick. Empty: any period may hold a change. */
    std::function<std::uint32_t()> compteur;

    /** One undo (-1) or redo (+1) step (several steps in a row apply only the last). */
    void aller (int step);
    /** Starts and stops the ticks (every `periodeMs`, or the poll ticker's period when longer). */
    void demarrer();
    void arreter();
    /** One tick. */
    void tic();
    /** A mouse release or wheel move somewhere in the program: a snapshot becomes due soon. */
    void gesteTermine();
    /** The current state as a one-line text; empty without a state. */
    juce::String photo() const;
    /** Appends a snapshot that differs from the entry at the position, dropping the redo entries. */
    void ajouterSiChange (const juce::String& s);
    /** Starts the list again from one snapshot. */
    void repartirDe (const juce::String& s);

    int getPosition() const noexcept { return pos; }
    int getSize() const noexcept { return (int) photos.size(); }
    const juce::String& entree (int i) const { return photos[(size_t) i]; }
    bool peutAnnuler() const noexcept { return pos > 0; }
    bool peutRetablir() const noexcept { return pos >= 0 && pos < getSize() - 1; }
    bool enAttente() const noexcept { return applicationEnAttente || enApplication; }
    /** Bytes held by the snapshot texts. */
    size_t memoireUtilisee() const;

private:
    bool frameTick() override;
    double maintenant() const;
    juce::String cheminIdentite() const;
    void notifier();
    /** Reads the counter: true while it moved within the last `veilleMs` (always without one). */
    bool eveille (double now);

    std::vector<juce::String> photos;
    int pos = -1;
    juce::String identiteHistorique, identiteVue;
    bool arme = false;
    double armeA = 0, dernierePhotoA = 0;
    bool applicationEnAttente = false;
    double attenteDepuis = 0;
    bool enApplication = false;
    bool remplacerProchaine = false;
    int attenteTics = 0;
    bool etaitOccupe = false;
    bool compteurLu = false;
    std::uint32_t compteurVu = 0;
    double changeA = 0;
    std::shared_ptr<bool> vivant = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (HistoriqueEdition)
};
