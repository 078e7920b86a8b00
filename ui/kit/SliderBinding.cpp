/*
 * Sets a slider up from a parameter row and keeps a record of what was set in a registry keyed by
 * the slider's address. bindSlider silences the old handler, configures range, taper, texts and
 * value, registers a BoundRow, and only then installs the new handler, so the set-up itself writes
 * nothing to the parameter. boundRow reads that record back; unbindSlider drops it along with the
 * slider's functions.
 */
#include "ui/kit/SliderBinding.h"
#include "core/events/EditCounter.h"
#include "ui/style/ValueFormatter.h"
#include <cmath>
#include <map>

namespace
{
/** The rows the bindings left, by slider, each dropped with its slider. Kept beside the sliders
    rather than in their properties, which the component tree dump writes out. Never destroyed: a
    slider outliving the statics still finds it. Thread: message. */
class Registry : private juce::ComponentListener
{
public:
    void set (juce::Slider& s, BoundRow* row)
    {
        // The listener is added on the first binding alone; a later one just replaces the row,
        // releasing the registry's hold on the old one.
        if (rows.find (&s) == rows.end())
            s.addComponentListener (this);
        rows[&s] = row;
    }
    const BoundRow* get (const juce::Slider& s) const
    {
        const auto it = rows.find (&s);
        return it != rows.end() ? it->second.get() : nullptr;
    }
    void remove (juce::Slider& s)
    {
        if (rows.erase (&s) > 0)
            s.removeComponentListener (this);
    }

private:
    void componentBeingDeleted (juce::Component& c) override { rows.erase (&c); }
    std::map<const juce::Component*, juce::ReferenceCountedObjectPtr<BoundRow>> rows;
};

Registry& registry()
{
    static auto* r = new Registry();
    return *r;
}
} // namespace

juce::String rowValueText (const ParamDesc& d, double v, double step)
{
    return d.text != nullptr ? d.text (d, v) : ValueFormatter::text (v, d.unit, step);
}

juce::String rowCaption (const ParamDesc& d)
{
    return d.caption != nullptr ? juce::String (juce::CharPointer_UTF8 (d.caption)) : juce::String (d.label).toUpperCase();
}

juce::String rowTooltip (const ParamDesc& d)
{
    return d.tooltip != nullptr ? juce::String (juce::CharPointer_UTF8 (d.tooltip)) : juce::String (d.label);
}

BoundRow& bindSlider (juce::Slider& s, ParamRef ref, std::function<void()> onChanged, KnobOptions o, const juce::String& tooltipEnd)
{
    const auto& d = ref.desc;
    s.onValueChange = nullptr;
    // Whole steps win over the row's own step; 0 leaves the slider continuous.
    const double step = o.wholeSteps ? 1.0 : (d.step > 0.0 ? d.step : 0.0);
    s.setRange (d.minimum, d.maximum, step);
    // A midpoint on or beyond a limit gives no usable skew, so the row's taper is taken instead,
    // linear when its skew is 0 or less. For a range of 0 to 100, a midpoint of 25 gives a skew of
    // 0.5.
    if (! std::isnan (o.midPoint) && o.midPoint > d.minimum && o.midPoint < d.maximum)
        s.setSkewFactorFromMidPoint (o.midPoint);
    else
        s.setSkewFactor (d.skew > 0.0 ? d.skew : 1.0);
    const double resetValue = std::isnan (o.resetValue) ? d.defaultValue : o.resetValue;
    s.setDoubleClickReturnValue (! o.noReset, o.noReset ? 0.0 : resetValue);
    s.setTextValueSuffix ({});
    const juce::String unit (d.unit);
    if (o.text)
        s.textFromValueFunction = o.text;
    else
        s.textFromValueFunction = [d, step] (double v) { return rowValueText (d, v, step); };
    s.valueFromTextFunction = [unit] (const juce::String& t) { return ValueFormatter::parse (t, unit); };
    if (ref.read)
        s.setValue (ref.read(), juce::dontSendNotification);
    // setValue leaves the text alone when the value has not changed, so the new text function is
    // applied here.
    s.updateText();

    const auto sep = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    if (o.tooltip.isNotEmpty())
        s.setTooltip (tooltipEnd.isEmpty() ? o.tooltip : o.tooltip + sep + tooltipEnd);
    else if (s.getTooltip().isEmpty())
        s.setTooltip (tooltipEnd.isEmpty() ? rowTooltip (d) : rowTooltip (d) + sep + tooltipEnd);

    auto* bound = new BoundRow();
    bound->desc = d;
    bound->resetValue = resetValue;
    bound->reset = ! o.noReset;
    bound->wholeSteps = o.wholeSteps;
    bound->ownText = (bool) o.text;
    registry().set (s, bound);

    s.onValueChange = [&s, write = std::move (ref.write), hook = std::move (o.onValue), edit = o.edit,
                       onChanged = std::move (onChanged)] {
        const double v = s.getValue();
        // The write is skipped when the hook returns true, but the edit count and onChanged below
        // still run, in that order.
        if (! (hook && hook (v)) && write)
            write ((float) v);
        if (edit)
            EditCounter::bump();
        if (onChanged)
            onChanged();
    };
    return *bound;
}

const BoundRow* boundRow (const juce::Slider& s)
{
    return registry().get (s);
}

void unbindSlider (juce::Slider& s)
{
    s.onValueChange = nullptr;
    s.textFromValueFunction = nullptr;
    s.valueFromTextFunction = nullptr;
    s.setTooltip ({});
    s.setDoubleClickReturnValue (false, 0.0);
    s.setSkewFactor (1.0, false);
    // Drops the registry's hold on the row; a plain pointer or reference obtained earlier is valid
    // afterwards only if a counted pointer still holds the row.
    registry().remove (s);
}
