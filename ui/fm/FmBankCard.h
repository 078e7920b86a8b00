#pragma once
#include "ui/fm/FmColumns.h"
#include "ui/fm/FmListeBanque.h"
#include "ui/kit/SceneKey.h"
#include <functional>
#include <memory>

class FmEngine;

/** The FM page's bank card: the bank's name, LOAD .SYX and the list of its voices (a click plays
    a voice, a dropped .syx file loads). A bad file gives the "FM" warning and changes nothing.
    Its controls are children of the page. Thread: message. */
class FmBankCard
{
public:
    explicit FmBankCard (FmEngine& engine) : engine (engine) {}
    ~FmBankCard();

    /** Names the controls and adds them to `page`, in the page's order. */
    void build (juce::Component& page);
    void place (const FmColumns&);
    /** The list as high as its voices and at least as high as its scroller. */
    void fitList();

    /** A bank-list click on voice i: the voice into the engine, FM on, then onChanged. */
    void chooseVoice (int i);
    /** Reads a SysEx bank or voice into the engine (then onChanged) and shows the chosen voice;
        a bad file gives the "FM" warning. */
    bool chargerBanque (const juce::File& file);
    /** Opens the .syx chooser. */
    void ouvrirSyx();

    /** The voices' names in the list's "voices" property, for the tree. */
    void publishVoices();
    /** The card and its title (the still part of the page). */
    void paint (juce::Graphics&);
    void addTo (SceneKey&) const;

    /** What the page runs once the engine took another voice or bank. */
    std::function<void()> onChanged;

    juce::TextButton loadSyxButton { juce::String::fromUTF8 ("LOAD .SYX\xe2\x80\xa6") };
    juce::Viewport bankScroller;
    FmUI::ListeBanque bankList;
    juce::Rectangle<int> bankCardArea;
    /** The bank's name, on its own row across the card under its title. */
    juce::Rectangle<int> bankNameArea;
    /** The text of that row: the bank's name, "Factory" for the built-in bank. */
    juce::String bankNameText() const;
    /** `name` in at most `lines` lines `width` wide in `font`: whole on one line where it fits,
        else cut after a space, '_', '-' or '.' where one lies in the line's second half; the last
        line holds the rest (the painter elides it only where it still cannot fit). Thread: any. */
    static juce::StringArray bankNameLines (const juce::String& name, const juce::Font& font, int width, int lines);
    /** The font of that row. Thread: message. */
    static juce::Font bankNameFont();

private:
    FmEngine& engine;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE (FmBankCard)
};
