#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/Page.h"
#include <functional>

/** Stands in a page's place until the page is built: an honest "not built yet" panel with the
    page's title and no controls. In the page table it is a page like any other.
    Thread: message. */
class PagePlaceholder : public juce::Component, public Page
{
public:
    explicit PagePlaceholder (const juce::String& title);
    void paint (juce::Graphics&) override;
    juce::Component& getPageComponent() override { return *this; }
    /** Its window only needs room for the one line it shows. */
    juce::Point<int> getDetachedSize() override { return { 420, 320 }; }
    /** "TITLE page — not built yet". */
    juce::String getText() const;

    /** What the panel fills itself with: the card at 60 % over the page colour of the style, so
        its text reads the same on whatever lies below. */
    static juce::Colour backgroundColour();
    /** The text's colour: the style's dim text, taken further from the background where it
        would read below 4.5:1. */
    static juce::Colour textColour();

private:
    juce::String title;
};
