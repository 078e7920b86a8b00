#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/beatslots/BsEqGraph.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/style/SynthLAF.h"
#include <functional>
#include <memory>

struct FxSlotParams;

/** Every parameter of a beat-slot effect on one card: a knob for a continuous parameter (with its
    modulation binding), an on/off button for a two-position one and a button that steps through
    the positions for the others; the BS EQ gets its response graph on top. It edits the slot's
    stored values directly (`bs`, and `mix` for the kind's wet/dry parameter) and calls onChange
    after every edit, so that the slot row's knobs can follow. Shown in a call-out box by the
    effect chain's EDIT button. Thread: message. */
class BsParamPanel : public juce::Component
{
public:
    /** The controls of one parameter; which ones show depends on its form. */
    struct Cell
    {
        juce::Label caption;
        ModulatableSlider knob;
        juce::TextButton button;
        bool choice = false;
    };

    enum Form { knobForm, onOffForm, choiceForm };

    BsParamPanel (FxSlotParams& slot, std::function<void()> onChange);
    ~BsParamPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The form of a parameter with this many positions: 0 or 1 a knob, 2 on/off, more a choice. */
    static Form formOf (int steps) noexcept { return steps <= 1 ? knobForm : steps == 2 ? onOffForm : choiceForm; }
    /** The value after one click on a choice of n >= 3 positions: the nearest position (halves
        away from zero), one further, wrapping past the last to 0. */
    static float nextChoice (float value, int n) noexcept;
    /** The panel's size for a kind: 76 per column (at most 6) + 20, 82 per row + 36, + 168 for the EQ. */
    static juce::Rectangle<int> sizeFor (int kind);

    BeatSlotsFx::Kind getKind() const noexcept { return kind; }
    int numCells() const noexcept { return cells.size(); }
    Cell& cell (int i) { return *cells[i]; }
    BsEqGraph* getGraph() const noexcept { return graph.get(); }

private:
    juce::SharedResourcePointer<SynthLAF> laf;
    FxSlotParams& slot;
    std::function<void()> onChange;
    BeatSlotsFx::Kind kind;
    juce::OwnedArray<Cell> cells;
    std::unique_ptr<BsEqGraph> graph;

    void changed() { if (onChange) onChange(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BsParamPanel)
};
