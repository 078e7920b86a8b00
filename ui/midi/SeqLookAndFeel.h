#pragma once
#include "ui/style/QuietCaret.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace Seq
{
/** The MIDI page's look for text buttons and combo boxes: rounded, outlined backgrounds that
    brighten under the mouse and when pressed, and the page's own fonts. Its colours are the
    palette's at construction. Thread: message. */
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::CaretComponent* createCaretComponent (juce::Component* owner) override { return new QuietCaret (owner); }
    LookAndFeel();
    ~LookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** Each of red, green and blue becomes 255 - (255 - c) x k, truncated; alpha kept. */
    static juce::Colour towardsWhite (juce::Colour, double k);
    /** The button or one of its parents is disabled. */
    static bool drawnDisabled (const juce::Component&);
};
} // namespace Seq
