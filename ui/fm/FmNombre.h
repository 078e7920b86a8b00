#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

namespace FmUI
{
/** The FM page's small boxed number: shows one whole number (or one of a few named choices),
    changes it by a vertical drag, takes a typed value after a double-click, and opens a menu
    when it has choice texts. It knows nothing of the engine: the owner gives it the functions
    that read and write the value. Thread: message. */
class Nombre : public juce::Component, public juce::SettableTooltipClient
{
public:
    Nombre();
    ~Nombre() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The value a drag reaches: from the value at the press, `dy` pixels up (negative: down),
        shift slowing it tenfold; rounded half away from zero and kept in minimum..maximum. */
    float draggedValue (float dy, bool shift) const noexcept;
    /** The value a typed text commits: its leading integer (0 without one), kept in range. */
    float typedValue (const juce::String& text) const noexcept;
    /** A choice from the menu (item index, 0 first): onChange(index), repaint. */
    void choisir (int index);
    /** The text the field shows now. */
    juce::String texte() const;
    /** Opens the typing box as a double-click does (number fields with onChange only). */
    void openEditor();
    /** Ends typing: commits the box's text when `garder`, then removes the box. */
    void finishEditing (bool garder);

    std::function<float()> getValue;
    std::function<void (float)> onChange;
    std::function<juce::String (float)> formatter;
    juce::StringArray choices;
    float minimum = 0.0f;
    float maximum = 99.0f;
    float dragSpeed = 0.5f;
    std::function<void()> onRightClick;
    std::function<bool()> isModulated;
    bool hovered = false;
    float valueAtPress = 0.0f;
    float yAtPress = 0.0f;
    std::unique_ptr<juce::TextEditor> textEditor;

private:
    float lire() const { return getValue ? getValue() : 0.0f; }
    float clampValue (float v) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Nombre)
};
} // namespace FmUI
