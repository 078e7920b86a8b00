/*
 * Turns a play request into a running preview and follows it to its end. ecouter() notes the key
 * it waits for and asks for the take, previewReceived() plays the answer if that key still
 * matches, and suivre(), called repeatedly, notices a start, an end or a take that does not
 * advance. The player may have another owner, so its state counts here only while `nav` owns it.
 */
#include "ui/online/BrowserAudition.h"
#include "instrument/EcouteHote.h"
#include "ui/online/NavigateurTactivane.h"

BrowserAudition::BrowserAudition (NavigateurTactivane& n) : nav (n) {}

bool BrowserAudition::isAuditioning (const juce::String& nom) const
{
    return nav.hote != nullptr && nav.hote->getOwner() == &nav && nav.hote->isPlaying() && sonEcoute == nom;
}

void BrowserAudition::stopListening()
{
    if (nav.hote != nullptr && nav.hote->getOwner() == &nav)
        nav.hote->stop();
}

void BrowserAudition::ecouter (const SonsNavigateur::Son& son, int prise, bool forcer)
{
    if (nav.hote == nullptr || son.prises.isEmpty())
        return;
    sansSortie = false;
    if (! forcer && isAuditioning (son.nom))
    {
        nav.hote->stop();
        sonEcoute.clear();
        nav.liste.repaint();
        nav.repaint();
        return;
    }
    const auto reference = dernierEcoute.isNotEmpty() ? dernierEcoute : nav.nomCourant();
    // The take number holds for the sound the strip already shows or a forced call; another sound
    // starts at its first take. With A in the strip, an unforced request for take 2 of B gives
    // index 0.
    int index = (forcer || reference == son.nom) ? prise : 0;
    index = juce::jlimit (0, son.prises.size() - 1, index);
    dernierEcoute = son.nom == nav.nomCourant() ? juce::String() : son.nom;
    priseChoisie = index;
    const auto& p = son.prises.getReference (index);
    // Replacing the key before the request makes a late answer for an earlier take fail the
    // comparison in previewReceived().
    apercuAttendu = ApercusSons::cle (son.nom, p.numero);
    stopListening();
    sonEcoute.clear();
    nav.apercusSons.demander (son.nom, p, true);
    nav.liste.repaint();
    nav.repaint();
}

void BrowserAudition::previewReceived (const ApercusSons::Apercu& a)
{
    const bool expected = a.cle == apercuAttendu;
    if (expected && a.ok && a.audio.getNumSamples() > 0 && nav.hote != nullptr)
    {
        apercuAttendu.clear();
        nav.hote->jouer (&nav, a.audio, a.frequence);
        debutEcoute = juce::Time::getMillisecondCounter();
        // Cutting at the last "#" keeps one inside the name: "A#1#0" gives "A#1".
        sonEcoute = a.cle.upToLastOccurrenceOf ("#", false, false);
        nav.liste.repaint();
    }
    else if (expected && ! a.ok)
        apercuAttendu.clear();
    nav.repaint();
}

void BrowserAudition::suivre()
{
    const bool playing = nav.hote != nullptr && nav.hote->getOwner() == &nav && nav.hote->isPlaying();
    // The look just after a take ends still passes, as ecouteEnCours is true then, so the marks
    // get cleared.
    if (! playing && ! ecouteEnCours)
        return;
    // A take still at its start a while after it was handed over plays nowhere: no audio output
    // runs the player. It stops, and the strip says it cannot play.
    if (playing && nav.hote->progression().secondes <= 0.0 && juce::Time::getMillisecondCounter() - debutEcoute > outputWaitMs)
    {
        nav.hote->stop();
        sansSortie = true;
        sonEcoute.clear();
        ecouteEnCours = false;
        nav.liste.repaint();
        nav.repaint();
        return;
    }
    nav.repaint (nav.playerArea());
    if (playing != ecouteEnCours)
    {
        nav.liste.repaint();
        if (! playing)
            sonEcoute.clear();
    }
    ecouteEnCours = playing;
}
