#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/inspect/ModulationSheet.h"
#include "ui/kit/FrameComponents.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <memory>
#include <vector>

/** A sheet of every shared look, for looking at them side by side (the page "widgets"; not part
    of the product's windows): the four button looks of SynthLAF, knobs and sliders under both
    look-and-feels, enabled and disabled, the tab buttons, a card, the editor fonts, and the
    modulation widgets with a pinned MPE box.
    Thread: message. */
class WidgetSheet : public juce::Component
{
public:
    WidgetSheet();
    ~WidgetSheet() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    SynthLAF synthLaf;
    OndavellLookAndFeel ondavellLaf;
    juce::Component synthColumn, ondavellColumn;
    std::vector<std::unique_ptr<juce::Component>> owned;
    ModulationSheet modulation;
    MpeBoxLayer mpeLayer;
    template <typename T, typename... Args> T& ajouter (juce::Component& parent, const juce::String& name, Args&&... args);
};
