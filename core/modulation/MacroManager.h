#pragma once
#include "core/modulation/MacroTargets.h"
#include <juce_events/juce_events.h>
#include <array>
#include <atomic>
#include <map>
#include <vector>

/** The four macros of the instrument: a name and a value 0..1 each, driving any number of knobs
    (each within its own range, gliding there on a 16 ms timer) and toggle buttons. The audio road
    reads the four values once per block as the routing sources "Macro 1" .. "Macro 4".

    Controls are reached through the handles of MacroTargets.h, registered under string
    identifiers by the editor; presets name them by those identifiers.

    Thread: everything on the message thread, except audioValue(), which the audio thread reads
    without a lock. One instance per process through get(); tests may build their own. */
class MacroManager : private juce::Timer
{
public:
    static constexpr int numMacros = 4;
    static constexpr int glideIntervalMs = 16;

    struct SliderMapping
    {
        std::weak_ptr<MacroKnobTarget> knob;
        double min = 0.0, max = 1.0;
        double lastValue = 0.0;
        bool hasLastValue = false;
    };

    struct ButtonMapping
    {
        std::weak_ptr<MacroButtonTarget> button;
        bool inverted = false;
    };

    struct MacroConnectionInfo
    {
        int macro = 0;
        int kind = 0;  ///< 0 knob, 1 button
        std::weak_ptr<MacroKnobTarget> knob;
        std::weak_ptr<MacroButtonTarget> button;
        juce::String target;
        double min = 0.0, max = 1.0;
        bool inverted = false;
    };

    MacroManager();
    ~MacroManager() override;

    /** The process's instance, built on first use. Thread: message. */
    static MacroManager& get();

    /** Sets a macro's value, applies its buttons at once and starts the knobs' glide.
        Thread: message (as every call below, except audioValue). */
    void setValue (int macro, double value);
    /** The value in `values`, the name. Thread: message. */
    double getValue (int macro) const noexcept;
    juce::String getName (int macro) const;
    void setName (int macro, const juce::String& name);

    /** The value as the audio road reads it. Thread: any (audio-safe). */
    float audioValue (int macro) const noexcept;

    /** Replaces any mapping of the control in the macro by a new one at the end of its list,
        applied at once (a knob directly, without glide). Thread: message. */
    void addSliderMapping (int macro, const MacroKnobHandle& knob, double min, double max);
    void addButtonMapping (int macro, const MacroButtonHandle& button, bool inverted);
    /** Removes every mapping of the control from the macro; a null control removes the mappings
        whose control is gone. Thread: message. */
    void removeSlider (int macro, const MacroKnobHandle& knob);
    void removeButton (int macro, const MacroButtonHandle& button);
    void removeSliderFromAll (const MacroKnobHandle& knob);
    /** The lowest macro holding a mapping of the control, else -1. Thread: message. */
    int getMacroForSlider (const MacroKnobHandle& knob) const;
    int getMacroForButton (const MacroButtonHandle& button) const;

    /** Clicks the button when its state differs from (value >= 0.5) xor inverted. Thread: message. */
    void applyToButton (int macro, const ButtonMapping& mapping);
    /** Sets every live knob directly to its position and applies every button (after a preset).
        Thread: message. */
    void reapplyAllMappings();
    /** One row per mapping, knobs then buttons, macro by macro. Thread: message. */
    std::vector<MacroConnectionInfo> getAllConnections() const;

    /** The mapping lists of a macro (0..3). Thread: message. */
    const std::vector<SliderMapping>& sliderMappings (int macro) const { return sliders[(size_t) macro]; }
    const std::vector<ButtonMapping>& buttonMappings (int macro) const { return buttons[(size_t) macro]; }

    /** Registers a control under an identifier and a display name (stored only when not empty).
        A later registration of the same identifier or control replaces the earlier one.
        Thread: message. */
    void registerSliderTarget (const juce::String& id, const MacroKnobHandle& knob, const juce::String& displayName);
    void registerButtonTarget (const juce::String& id, const MacroButtonHandle& button, const juce::String& displayName);

    /** Appends the element "Macros" to the parent. Thread: message. */
    void saveToXml (juce::XmlElement& parent) const;
    /** Resets the four macros, then reads the first "Macros" child of the parent, if any.
        Thread: message. */
    void loadFromXml (const juce::XmlElement& parent);
    /** The four values that loadFromXml would read from the parent (0.5 for a macro it does not
        give), for a processor that plays a document without the process's macros (an offline
        render). Thread: any. */
    static std::array<float, numMacros> valuesIn (const juce::XmlElement& parent);

    /** One glide pass over every knob mapping (what the timer runs). Thread: message. */
    void timerCallback() override;
    using juce::Timer::isTimerRunning;

private:
    /** One glide step of a mapping; returns true while the knob is still moving. */
    bool glideStep (int macro, SliderMapping& m);
    void resetMacros();
    juce::String sliderIdOf (const MacroKnobHandle& k) const;
    juce::String buttonIdOf (const MacroButtonHandle& b) const;
    juce::String displayNameOf (const juce::String& id) const;

    template <typename T> using IdMap = std::map<std::weak_ptr<T>, juce::String, std::owner_less<std::weak_ptr<T>>>;

    std::array<std::atomic<float>, numMacros> audioValues;
    std::array<double, numMacros> values;
    std::array<juce::String, numMacros> names;
    std::array<std::vector<SliderMapping>, numMacros> sliders;
    std::array<std::vector<ButtonMapping>, numMacros> buttons;
    std::map<juce::String, std::weak_ptr<MacroKnobTarget>> sliderTargets;
    std::map<juce::String, std::weak_ptr<MacroButtonTarget>> buttonTargets;
    IdMap<MacroKnobTarget> sliderIds;
    IdMap<MacroButtonTarget> buttonIds;
    std::map<juce::String, juce::String> targetNames;

    JUCE_DECLARE_NON_COPYABLE (MacroManager)
};
