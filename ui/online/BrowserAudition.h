#pragma once
#include "online/ApercusSons.h"
#include "online/SonsNavigateur.h"
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The sound browser's audition of the demo takes: which take of which sound is asked for and
    which one plays on the owner's preview player (`hote`, with the browser as the player's
    owner), the take the player strip shows, and the look at the player that redraws the strip
    and the list's play marks while a take plays. Thread: message. */
class BrowserAudition
{
public:
    explicit BrowserAudition (NavigateurTactivane&);

    /** Plays take `prise` of the sound, or stops it when it is the preview playing. */
    void ecouter (const SonsNavigateur::Son&, int prise, bool forcer);
    bool isAuditioning (const juce::String& nom) const;
    /** Stops the player when the browser's take plays on it. */
    void stopListening();
    /** A preview came back: it plays when it is the one asked for last. */
    void previewReceived (const ApercusSons::Apercu&);
    /** The timer's look at the player: redraws the strip while a take plays, and the list when it starts or ends. */
    void suivre();

    /** The sound last auditioned, when it is not the loaded one (the player strip shows it). */
    juce::String dernierEcoute;
    /** The sound whose take plays; the preview key waited for. */
    juce::String sonEcoute, apercuAttendu;
    /** The take the player strip shows. */
    int priseChoisie = 0;
    /** True when the last take never moved past its start: no audio output plays it (the strip
        says so). Cleared by the next take asked for. */
    bool sansSortie = false;
    /** How long a take may stand at its start before the strip says it cannot play. */
    static constexpr juce::uint32 outputWaitMs = 2000;

private:
    NavigateurTactivane& nav;
    bool ecouteEnCours = false;
    juce::uint32 debutEcoute = 0;   ///< when the take was handed to the player

    JUCE_DECLARE_NON_COPYABLE (BrowserAudition)
};
