/*
 * Builds the DNA tab, wires its controls to the card objects that do the work, and carries
 * background results back to the message thread. The constructor sets the clock, builds the
 * children, then listens to the instrument watcher and loads the present state. Clicks go on to
 * listenCard, folders or the engine's analysis. Slow work goes through runJob(), whose job runs on
 * the runner and returns a second function that is later called with the panel. The 100 ms
 * heartbeat is joined again wherever something starts to wait on it, and the destructor leaves it
 * before anything else is taken down.
 */
#include "ui/dna/DNAPanel.h"
#include "core/settings/PluginSettings.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "instrument/EcouteHote.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/SynthUI.h"

DNAPanel::DNAPanel (DNAEngine& engine, EcouteHote& audition)
    : moteur (engine), hote (audition)
{
    setName ("dnaPage");
    setOpaque (true);   // paint() covers the whole area
    scroller.setName ("dnaScroller");
    scroller.setScrollBarsShown (true, false);
    // The false keeps the viewport from deleting the panel: the scroller is a member of the very
    // component it shows.
    scroller.setViewedComponent (this, false);
    // Every delay of the tab is measured on this one clock, so times stored by one card can be
    // compared with a later reading by another.
    horloge = [] { return juce::Time::getMillisecondCounterHiRes(); };
    build();
    moteur.watcher.addChangeListener (this);
    // The listener hears later changes only, so an instrument that is already loaded is taken in
    // by this direct call.
    instrumentChange();
    PollTicker::join (*this, 100);
}

DNAPanel::~DNAPanel()
{
    PollTicker::leave (*this);
    // The audition player is shared with other owners, so it is stopped only when the sound
    // playing is this panel's own.
    if (hote.getOwner() == this && hote.isPlaying())
        hote.stop();   // never waits for the audio thread
    moteur.ab.playing.store (false);
    moteur.watcher.removeChangeListener (this);
    // A JUCE component must not keep a look-and-feel that may be destroyed before it, so the knobs
    // let go of theirs first.
    for (auto& knob : reglages.potsModele)
        knob->setLookAndFeel (nullptr);
}

void DNAPanel::build()
{
    for (auto* b : { &boutonActif, &folders.boutonNouveau, &folders.boutonAjouter, &folders.boutonOuvrir, &folders.boutonMontrer, &folders.boutonRelire,
                     &folders.boutonVider, &boutonAnalyser,
                     &boutonAnalyserTout, &comparison.boutonComparer, &boutonJouerSample, &boutonJouerModele, &boutonArreter, &reglages.boutonRemettre,
                     &calibrationControls.boutonCalibrer, &calibrationControls.boutonStop, &listenCard.boutonBoucleAB, &listenCard.boutonA, &listenCard.boutonB })
        addAndMakeVisible (*b);
    const std::pair<juce::Component*, const char*> names[] {
        { &boutonAnalyser, "boutonAnalyser" },
        { &boutonAnalyserTout, "boutonAnalyserTout" },
        { &boutonJouerSample, "boutonJouerSample" }, { &boutonJouerModele, "boutonJouerModele" }, { &boutonArreter, "boutonArreter" },
        { &boutonActif, "boutonActif" },
    };
    // setName changes the component's name alone; the text on the button, given at construction,
    // stays.
    for (auto [c, n] : names)
        c->setName (n);

    for (auto* b : { &reglages.boutonUneCase, &reglages.boutonGlobal, &reglages.boutonSuivre })
        addAndMakeVisible (*b);
    for (auto* b : { &boutonActif })
    {
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
    }

    addAndMakeVisible (calibrationControls.courbeScore);
    addAndMakeVisible (grille);
    // The selection moves first, so zoneChoisie already names the new cell when the listen card
    // decides whether to rebuild its loop.
    grille.onCell = [this] (int zone)
    {
        choisir (zone);
        listenCard.rebuildIfLooping (horloge());
    };

    addAndMakeVisible (calibrationControls.boutonCalibrerTout);

    boutonActif.setClickingTogglesState (true);
    boutonActif.setToggleState (moteur.dnaOn.load(), juce::dontSendNotification);
    boutonActif.setTooltip ("When on, the DNA string plays every note you play (like PHYSICAL)");
    // JUCE flips the toggle before onClick runs, so getToggleState() is already the new state. It
    // goes to the engine's atomic for now and to the settings for later.
    boutonActif.onClick = [this]
    {
        moteur.dnaOn.store (boutonActif.getToggleState());
        PluginSettings::setDnaOn (boutonActif.getToggleState());
    };

    boutonJouerModele.setTooltip ("Play the same note with the DNA string, and score it against the sample");
    boutonJouerModele.onClick = [this] { listenCard.jouerModele(); };

    reglages.addKnobs();
    addAndMakeVisible (inspecteur);

    boutonAnalyser.setTooltip ("Extract the DNA of the selected zone (pitch, partials, T60, inharmonicity, attack, body, pluck)");
    boutonAnalyserTout.setTooltip ("Extract the DNA of every zone");
    boutonJouerSample.setTooltip ("Play the selected zone's reference sample (the original)");
    boutonArreter.setTooltip ("Stop playing");
    boutonAnalyser.onClick = [this] { analyser (false); };
    boutonAnalyserTout.onClick = [this] { analyser (true); };
    boutonJouerSample.onClick = [this] { listenCard.playSample(); };
    boutonArreter.onClick = [this] { listenCard.stopSound(); };

    layerCards.ajouter();
    // Comes last because it reads the stored values into controls that addKnobs() and ajouter()
    // have to make first.
    refreshFromState();
}

void DNAPanel::paint (juce::Graphics& g) { backdrop.paint (g, *this); }

void DNAPanel::lookAndFeelChanged() { backdrop.forget(); }

void DNAPanel::refreshFromState()
{
    // The play and output knobs, the filter buttons and DNA ON follow the layer's stored values.
    layerCards.relire();
    // Set without notification, otherwise onClick would write the value just read back to the
    // engine and the settings.
    boutonActif.setToggleState (moteur.dnaOn.load(), juce::dontSendNotification);
}

void DNAPanel::showSubPage (const juce::String& sub)
{
    // The synchronous notification runs the button's handler before this method returns, as a
    // click would. The test avoids choosing the whole-instrument scope a second time.
    if (sub == "global" && reglages.modeEdition != 1)
        reglages.boutonGlobal.setToggleState (true, juce::sendNotificationSync);
    if (sub == "ab")
    {
        if (listenCard.construireAB())
            listenCard.boutonB.setToggleState (true, juce::sendNotificationSync);
    }
}

void DNAPanel::setPageShown (bool shown)
{
    scroller.setVisible (shown);
    setVisible (shown);
    // Hiding does not leave the poll here, because a pending write or a job may still need its
    // ticks.
    if (shown)
        PollTicker::join (*this, 100);
}

void DNAPanel::montrerErreur (const juce::String& title, const juce::String& message)
{
    Dialogs::get().message (title, message);
}

void DNAPanel::analyser (bool tout)
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
        return;
    // Zones are passed by index: with three zones, "all" gives 0, 1, 2, and otherwise the list
    // holds the selected index, or nothing when zoneChoisie is -1.
    std::vector<int32_t> zones;
    if (tout)
        for (int32_t z = 0; z < (int32_t) instrument->zones.size(); ++z)
            zones.push_back (z);
    else if (zoneChoisie >= 0)
        zones.push_back (zoneChoisie);
    moteur.analysis.lancer (instrument, zones);
    majBoutons();
    repaint();
}

bool DNAPanel::occupe() const
{
    // enVol covers the gap after a job has ended on the runner and before its result has run on
    // the message thread.
    return jobs.occupe() || enVol->load() > 0 || folders.clearPending || moteur.imports.occupe() || moteur.analysis.etat().running;
}

void DNAPanel::publishProperties()
{
    auto& p = getProperties();
    p.set ("zone", zoneChoisie);
    p.set ("scope", reglages.scopeName());
    p.set ("status", texteScoreModele);
    p.set ("abStatus", listenCard.texteScoreAB);
    p.set ("occupe", occupe());
}

void DNAPanel::runJob (const juce::String& key,
                              std::function<std::function<void (DNAPanel&)> (const std::atomic<bool>&)> job)
{
    juce::Component::SafePointer<DNAPanel> self (this);
    // The counter is held by shared pointer, so a result that arrives after the panel has gone can
    // still count itself down.
    auto inFlight = enVol;
    getProperties().set ("occupe", true);
    PollTicker::join (*this, 100);   // the tick clears the busy mark once the job is done
    jobs.submit (key, [self, inFlight, job = std::move (job)] (const std::atomic<bool>& stop)
    {
        auto done = job (stop);
        // A stopped job drops its result here, before it is counted or posted.
        if (stop.load())
            return;
        // Raised while the job is still running, so occupe() cannot read false between the end of
        // the job and the arrival of its result.
        inFlight->fetch_add (1);
        juce::MessageManager::callAsync ([self, inFlight, done = std::move (done)]
        {
            // Counted down before the result runs, and also when the panel is gone or the job
            // returned an empty function.
            inFlight->fetch_sub (1);
            if (auto* panel = self.getComponent(); panel != nullptr && done)
                done (*panel);
        });
    });
}

bool DNAPanel::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One recording among the files is enough to accept the drag, and the test ignores case, so
    // "Take.WAV" counts. The whole list is handed on at the drop.
    for (const auto& f : files)
        if (juce::File (f).hasFileExtension ("wav;aif;aiff;flac"))
            return true;
    return false;
}

void DNAPanel::fileDragEnter (const juce::StringArray&, int, int)
{
    dropHover = true;
    repaint();
}

void DNAPanel::fileDragExit (const juce::StringArray&)
{
    dropHover = false;
    repaint();
}

void DNAPanel::filesDropped (const juce::StringArray& files, int, int)
{
    // Cleared here as well, since a drop need not be followed by a drag exit.
    dropHover = false;
    folders.importer (files);
}
