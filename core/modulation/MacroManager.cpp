/*
 * Keeps each macro's value twice, as a double for the message thread and as an atomic float for
 * audio, and pushes changes out to the mapped controls. setValue writes both copies, clicks
 * buttons at once and leaves the knobs to a timer that runs glideStep until none is moving.
 * Mappings hold weak handles, so a control may vanish while mapped and is then passed over. Saving
 * goes from control to identifier and loading from identifier to control, so controls have to be
 * registered before loadFromXml for their mappings to come back.
 */
#include "core/modulation/MacroManager.h"
#include "core/modulation/MacroRows.h"
#include <algorithm>
#include <cmath>

namespace
{
// Guards the casts to size_t below, where a negative index would turn into a huge one.
bool validMacro (int m) noexcept { return m >= 0 && m < MacroManager::numMacros; }
} // namespace

MacroManager::MacroManager()
{
    // The value arrays have no initialisers in the class, so this call gives them their first
    // contents.
    resetMacros();
}

MacroManager::~MacroManager()
{
    // Stopped before the members go, since a tick walks the mapping lists.
    stopTimer();
}

MacroManager& MacroManager::get()
{
    static MacroManager instance;
    return instance;
}

// Clears mappings, names and values but leaves the registered targets alone, so loadFromXml can
// still resolve identifiers right after it. The controls themselves are not moved.
void MacroManager::resetMacros()
{
    for (int i = 0; i < numMacros; ++i)
    {
        sliders[(size_t) i].clear();
        buttons[(size_t) i].clear();
        names[(size_t) i] = "MACRO " + juce::String (i + 1);
        values[(size_t) i] = MacroRows::desc (i).defaultValue;
        audioValues[(size_t) i].store ((float) values[(size_t) i], std::memory_order_relaxed);
    }
}

double MacroManager::getValue (int macro) const noexcept
{
    return validMacro (macro) ? values[(size_t) macro] : 0.0;
}

juce::String MacroManager::getName (int macro) const
{
    return validMacro (macro) ? names[(size_t) macro] : juce::String();
}

void MacroManager::setName (int macro, const juce::String& name)
{
    if (validMacro (macro)) names[(size_t) macro] = name;
}

float MacroManager::audioValue (int macro) const noexcept
{
    return validMacro (macro) ? audioValues[(size_t) macro].load (std::memory_order_relaxed) : 0.0f;
}

void MacroManager::setValue (int macro, double value)
{
    if (! validMacro (macro)) return;
    values[(size_t) macro] = value;
    audioValues[(size_t) macro].store ((float) value, std::memory_order_relaxed);
    // Copied: a click handler may change the mappings.
    const auto mappings = buttons[(size_t) macro];
    for (const auto& b : mappings)
        applyToButton (macro, b);
    // A running timer is left alone: starting it again would reset its countdown, and calls closer
    // together than the interval would keep putting off the next glide step.
    if (! isTimerRunning())
        startTimer (glideIntervalMs);
}

// Each step covers 30 % of the remaining distance. From 0 to a target of 1 the knob goes 0.3,
// 0.51, 0.657 and so on; after 22 steps the gap is below 0.0005 and the next step lands exactly on
// the target. That landing returns false, as does a knob that is gone or has no setValue.
bool MacroManager::glideStep (int macro, SliderMapping& m)
{
    const auto knob = m.knob.lock();
    if (knob == nullptr || ! knob->setValue) return false;
    const double target = m.min + (m.max - m.min) * values[(size_t) macro];
    double next;
    bool moving = false;
    // A mapping with no known position jumps to the target, as there is nothing to glide from;
    // this is how a new mapping takes effect directly.
    if (! m.hasLastValue)
    {
        next = target;
        m.hasLastValue = true;
    }
    else if (std::abs (target - m.lastValue) >= 0.0005)
    {
        next = m.lastValue + (target - m.lastValue) * 0.3;
        moving = true;
    }
    else if (target == m.lastValue)
        return false;
    else
        next = target;
    m.lastValue = next;
    knob->setValue (next);
    return moving;
}

void MacroManager::timerCallback()
{
    // glideStep stands left of the || so that it runs for every mapping; the other way round, the
    // first moving knob would short-circuit the rest and they would stand still.
    bool moving = false;
    for (int i = 0; i < numMacros; ++i)
        for (auto& m : sliders[(size_t) i])
            moving = glideStep (i, m) || moving;
    if (! moving)
        stopTimer();
}

void MacroManager::addSliderMapping (int macro, const MacroKnobHandle& knob, double min, double max)
{
    if (! validMacro (macro)) return;
    // Removing first keeps one mapping per control within a macro. Other macros are not touched,
    // so a control can be mapped to several.
    removeSlider (macro, knob);
    auto& list = sliders[(size_t) macro];
    list.push_back ({ knob, min, max, 0.0, false });
    glideStep (macro, list.back());
}

void MacroManager::addButtonMapping (int macro, const MacroButtonHandle& button, bool inverted)
{
    if (! validMacro (macro) || button == nullptr) return;
    removeButton (macro, button);
    buttons[(size_t) macro].push_back ({ button, inverted });
    // A copy, because the click may change the list and leave a reference into it dangling.
    const auto mapping = buttons[(size_t) macro].back();
    applyToButton (macro, mapping);
}

void MacroManager::removeSlider (int macro, const MacroKnobHandle& knob)
{
    if (! validMacro (macro)) return;
    auto& list = sliders[(size_t) macro];
    list.erase (std::remove_if (list.begin(), list.end(), [&] (const SliderMapping& m) { return m.knob.lock() == knob; }),
                list.end());
}

void MacroManager::removeButton (int macro, const MacroButtonHandle& button)
{
    if (! validMacro (macro)) return;
    auto& list = buttons[(size_t) macro];
    list.erase (std::remove_if (list.begin(), list.end(), [&] (const ButtonMapping& m) { return m.button.lock() == button; }),
                list.end());
}

void MacroManager::removeSliderFromAll (const MacroKnobHandle& knob)
{
    for (int i = 0; i < numMacros; ++i) removeSlider (i, knob);
}

// Mappings are compared by locked handle, so a null knob matches the first mapping whose control
// is gone.
int MacroManager::getMacroForSlider (const MacroKnobHandle& knob) const
{
    for (int i = 0; i < numMacros; ++i)
        for (const auto& m : sliders[(size_t) i])
            if (m.knob.lock() == knob) return i;
    return -1;
}

int MacroManager::getMacroForButton (const MacroButtonHandle& button) const
{
    for (int i = 0; i < numMacros; ++i)
        for (const auto& m : buttons[(size_t) i])
            if (m.button.lock() == button) return i;
    return -1;
}

void MacroManager::applyToButton (int macro, const ButtonMapping& mapping)
{
    if (! validMacro (macro)) return;
    const auto b = mapping.button.lock();
    if (b == nullptr || ! b->getToggleState || ! b->triggerClick) return;
    // At value 0.7 a plain mapping wants the button on and an inverted one wants it off.
    const bool wanted = (values[(size_t) macro] >= 0.5) != mapping.inverted;
    // A button without this callback counts as toggling. One that does not toggle is never clicked
    // here, since the click could not bring it to the wanted state.
    const bool toggles = b->clickTogglesState ? b->clickTogglesState() : true;
    if (b->getToggleState() != wanted && toggles)
        b->triggerClick();
}

void MacroManager::reapplyAllMappings()
{
    for (int i = 0; i < numMacros; ++i)
        for (auto& m : sliders[(size_t) i])
        {
            const auto knob = m.knob.lock();
            if (knob == nullptr || ! knob->setValue) { m.hasLastValue = false; continue; }
            // With a range of 200 to 1000 and a value of 0.25 the knob goes to 400. Recording that
            // position as the last one leaves a running timer no gap to glide over.
            m.lastValue = m.min + (m.max - m.min) * values[(size_t) i];
            m.hasLastValue = true;
            knob->setValue (m.lastValue);
        }
    for (int i = 0; i < numMacros; ++i)
    {
        const auto mappings = buttons[(size_t) i];
        for (const auto& b : mappings) applyToButton (i, b);
    }
}

juce::String MacroManager::sliderIdOf (const MacroKnobHandle& k) const
{
    if (k == nullptr) return {};
    // The map orders its keys by ownership, not by address, so the order holds even after a
    // control has been destroyed.
    const auto it = sliderIds.find (k);
    return it != sliderIds.end() ? it->second : juce::String();
}

juce::String MacroManager::buttonIdOf (const MacroButtonHandle& b) const
{
    if (b == nullptr) return {};
    const auto it = buttonIds.find (b);
    return it != buttonIds.end() ? it->second : juce::String();
}

juce::String MacroManager::displayNameOf (const juce::String& id) const
{
    const auto it = targetNames.find (id);
    return it != targetNames.end() ? it->second : id;
}

std::vector<MacroManager::MacroConnectionInfo> MacroManager::getAllConnections() const
{
    std::vector<MacroConnectionInfo> rows;
    for (int i = 0; i < numMacros; ++i)
    {
        // Mappings whose control is gone or was never registered are listed too, with an empty
        // target name.
        for (const auto& m : sliders[(size_t) i])
            rows.push_back ({ i, 0, m.knob, {}, displayNameOf (sliderIdOf (m.knob.lock())), m.min, m.max, false });
        for (const auto& m : buttons[(size_t) i])
            rows.push_back ({ i, 1, {}, m.button, displayNameOf (buttonIdOf (m.button.lock())), 0.0, 1.0, m.inverted });
    }
    return rows;
}

void MacroManager::registerSliderTarget (const juce::String& id, const MacroKnobHandle& knob, const juce::String& displayName)
{
    if (id.isEmpty() || knob == nullptr) return;
    // Both directions are stored together: loading looks up the control by identifier, saving the
    // identifier by control.
    sliderTargets[id] = knob;
    sliderIds[knob] = id;
    if (displayName.isNotEmpty()) targetNames[id] = displayName;
}

void MacroManager::registerButtonTarget (const juce::String& id, const MacroButtonHandle& button, const juce::String& displayName)
{
    if (id.isEmpty() || button == nullptr) return;
    buttonTargets[id] = button;
    buttonIds[button] = id;
    if (displayName.isNotEmpty()) targetNames[id] = displayName;
}

void MacroManager::saveToXml (juce::XmlElement& parent) const
{
    auto* block = parent.createNewChildElement ("Macros");
    for (int i = 0; i < numMacros; ++i)
    {
        auto* macro = block->createNewChildElement ("Macro");
        macro->setAttribute ("i", i);
        macro->setAttribute ("name", names[(size_t) i]);
        macro->setAttribute (MacroRows::desc (i).id, values[(size_t) i]);
        for (const auto& m : sliders[(size_t) i])
        {
            const auto id = sliderIdOf (m.knob.lock());
            // Without an identifier the mapping could not be found again on loading, so it is left
            // out of the document.
            if (id.isEmpty()) continue;
            auto* e = macro->createNewChildElement ("Slider");
            e->setAttribute ("id", id);
            e->setAttribute ("min", m.min);
            e->setAttribute ("max", m.max);
        }
        for (const auto& m : buttons[(size_t) i])
        {
            const auto id = buttonIdOf (m.button.lock());
            if (id.isEmpty()) continue;
            auto* e = macro->createNewChildElement ("Button");
            e->setAttribute ("id", id);
            e->setAttribute ("inverted", m.inverted ? 1 : 0);
        }
    }
}

namespace
{
/** The first "Macros" child of a document (tags compared without regard to case), or null. */
const juce::XmlElement* macroBlock (const juce::XmlElement& parent)
{
    for (auto* c : parent.getChildIterator())
        if (c->getTagName().equalsIgnoreCase ("Macros"))
            return c;
    return nullptr;
}

/** The index of one child of the block, -1 when it names none of the four macros. */
int macroIndexOf (const juce::XmlElement& macro)
{
    // The attribute must be present: a missing one reads as 0 and would pass for the first macro.
    return macro.hasAttribute ("i") && validMacro (macro.getIntAttribute ("i")) ? macro.getIntAttribute ("i") : -1;
}

/** The value a child of the block gives its macro (the row's value when absent or not finite). */
double macroValueOf (const juce::XmlElement& macro, int i)
{
    const auto& row = MacroRows::desc (i);
    const double v = macro.getDoubleAttribute (row.id, row.absentOrDefault());
    // Keeps NaN and infinity out of the knob positions and the audio copy.
    return std::isfinite (v) ? v : row.absentOrDefault();
}
} // namespace

std::array<float, MacroManager::numMacros> MacroManager::valuesIn (const juce::XmlElement& parent)
{
    std::array<float, numMacros> v;
    for (int i = 0; i < numMacros; ++i)
        v[(size_t) i] = (float) MacroRows::desc (i).absentOrDefault();
    // When two children name the same macro, the later one wins, as it does for the value in
    // loadFromXml.
    if (const auto* block = macroBlock (parent))
        for (auto* macro : block->getChildIterator())
            if (const int i = macroIndexOf (*macro); i >= 0)
                v[(size_t) i] = (float) macroValueOf (*macro, i);
    return v;
}

void MacroManager::loadFromXml (const juce::XmlElement& parent)
{
    // Done before looking for the block, so a document without macros leaves the defaults and no
    // mappings.
    resetMacros();
    const auto* block = macroBlock (parent);
    if (block == nullptr) return;

    for (auto* macro : block->getChildIterator())
    {
        const int i = macroIndexOf (*macro);
        if (i < 0) continue;
        if (macro->hasAttribute ("name")) names[(size_t) i] = macro->getStringAttribute ("name");
        // The value has to be in place before the mappings are read, because adding a mapping
        // applies the current value to its control at once.
        const double v = macroValueOf (*macro, i);
        values[(size_t) i] = v;
        audioValues[(size_t) i].store ((float) v, std::memory_order_relaxed);

        for (auto* e : macro->getChildIterator())
        {
            if (e->getTagName().equalsIgnoreCase ("Slider"))
            {
                const auto it = sliderTargets.find (e->getStringAttribute ("id"));
                // An identifier nobody has registered drops only this mapping; the rest of the
                // macro is still read.
                if (it == sliderTargets.end()) continue;
                if (auto knob = it->second.lock())
                    addSliderMapping (i, knob, e->getDoubleAttribute ("min", 0.0), e->getDoubleAttribute ("max", 1.0));
            }
            else if (e->getTagName().equalsIgnoreCase ("Button"))
            {
                const auto it = buttonTargets.find (e->getStringAttribute ("id"));
                if (it == buttonTargets.end()) continue;
                if (auto button = it->second.lock())
                    addButtonMapping (i, button, e->getBoolAttribute ("inverted", false));
            }
        }
    }
}
