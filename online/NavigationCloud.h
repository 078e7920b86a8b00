#pragma once
#include "online/CloudPreset.h"
#include <juce_core/juce_core.h>

/** The rules of the catalogue's embedded web page: which addresses the view may load, and how a
    link to a sound's pack is claimed for the catalogue service instead of being downloaded by the
    view. Pure functions. Thread: any. */
namespace NavigationCloud
{
enum class Decision
{
    charger,        ///< the view loads it
    openOutside,   ///< an http(s) page elsewhere: the user's browser, started without a shell
    refuse         ///< any other scheme: dropped
};

/** A page of the site (scheme, host and port of `racine`, parsed) outside "/uploads/", or
    about:blank, is loaded; another http(s) address goes to the user's browser; the rest is
    refused. */
Decision decider (const juce::String& url, const juce::String& racine);

/** Whether a failed load shows the view's error page (not for an interrupted load). */
bool isErrorPage (const juce::String& erreur);

/** What a pack link asks for. */
struct Reclamation
{
    bool claimed = false;       ///< a pack link: the view must not load it
    CloudPreset item;           ///< the catalogue item (named from the link when none matched)
    bool known = false;         ///< an item of the list matched the link
    juce::String nom;           ///< the sound's file name; empty: swallowed without effect
    bool alreadyInstalled = false;  ///< one of the user's presets already has that name
};

/** Claims a link to an ".ovakpack" file lying within the site's root: matches it (query cut,
    escapes decoded) against the catalogue items' pack addresses, the last match winning. A pack
    link elsewhere is not claimed and follows decider(). */
Reclamation claim (const juce::String& url, const juce::String& racine, const juce::Array<CloudPreset>& liste,
                      const juce::Array<juce::File>& fichiers);
} // namespace NavigationCloud
