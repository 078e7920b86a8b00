#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <memory>

/** The front panel's four macro knobs: the knobs themselves (children of the panel), their look,
    the captions under them (the macro's name and value) and the inline editor that renames a
    macro. The knobs follow the macros (values, whether each drives anything, names and value
    texts) when the panel asks them to. Thread: message. */
class FrontMacroKnobs
{
public:
    FrontMacroKnobs();
    ~FrontMacroKnobs();

    /** Makes the knobs and the rename editor children of `panel`, which hears the knobs' mouse
        events (a double-click renames). `changed` is called when a knob moves its macro. */
    void attach (juce::Component& panel, std::function<void()> changed);
    /** Places the knobs on their boxes of the layout table. */
    void place();

    /** True when macro i drives at least one knob or button. */
    static bool macroBranchee (int i);
    /** Macro i's name trimmed and upper-cased, or "MACRO " + (i + 1). */
    static juce::String nomDuPotard (int i);
    /** Knob i's value text: the first mapped knob's own text, else its value in percent. */
    juce::String texteValeur (int i) const;
    /** Starts renaming macro i in the inline editor (a double-click on a knob or its caption). */
    void startRename (int i);
    /** Commits the rename: the trimmed text, or "MACRO " + (i + 1) when empty. */
    void finirRenommage();
    /** Leaves the rename without a change. */
    void cancelRename();
    bool renomme() const noexcept { return renommage >= 0; }
    /** The knob under `p` (or its caption), -1 for none. */
    int knobUnder (juce::Point<float> p) const;

    juce::Slider& getKnob (int i) { return *potards[(size_t) i]; }
    juce::TextEditor& getNameEditor() noexcept { return editeurNom; }

    /** Takes the macros' values, lit states, names and value texts; true when a caption or a knob
        changed. */
    bool suivre();
    /** The knobs' names and value texts as properties of each knob ("nom", "valeur"). */
    void publier();
    /** The knobs' section: its rule and "MACROS" heading, the captions under the knobs and, when
        `hasCurrentSound` (a sound is current) but no macro drives anything, "This sound has no macros." */
    void dessiner (juce::Graphics&, bool hasCurrentSound) const;

    static constexpr int nombre = 4;

    /** The macro knobs' look: a track arc, a value arc and a pointer over a round body. */
    struct LookPotard : public juce::LookAndFeel_V4
    {
        void drawRotarySlider (juce::Graphics&, int x, int y, int w, int h, float position,
                               float debut, float fin, juce::Slider&) override;
        static void arc (juce::Graphics&, juce::Point<float> centre, float lineWidth, float de, float a, juce::Colour);
    };
    /** The panel's look, shared with the panel's own button. */
    LookPotard& look() noexcept { return lookPotard; }

private:
    /** The captions under the knobs; true when at least one macro drives something. */
    bool drawCaptions (juce::Graphics&) const;
    /** The box of the caption under knob i. */
    static juce::Rectangle<float> legende (int i);

    LookPotard lookPotard;
    std::array<std::unique_ptr<juce::Slider>, nombre> potards;
    juce::TextEditor editeurNom;
    int renommage = -1;
    std::function<void()> onMacroChange;
    std::array<juce::String, nombre> nomsPotards, textesPotards;

    JUCE_DECLARE_NON_COPYABLE (FrontMacroKnobs)
};
