#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Stands in a page's place until the page is built: an honest "not built yet" panel with the
    page's title and no controls. Thread: message. */
class PagePlaceholder : public juce::Component
{
public:
    explicit PagePlaceholder (const juce::String& title);
    void paint (juce::Graphics&) override;
    /** "TITLE page — not built yet". */
    juce::String getText() const;

private:
    juce::String title;
};

/** The simple face until the macro panel exists: a placeholder with an "EXPERT" button that
    opens the full view. */
class SimpleFacePlaceholder : public juce::Component
{
public:
    SimpleFacePlaceholder();
    void resized() override;
    void paint (juce::Graphics&) override;

    std::function<void()> onExpert;
    juce::TextButton expertButton { "EXPERT" };
};
