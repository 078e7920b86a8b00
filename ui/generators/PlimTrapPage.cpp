/*
 * Builds the Plim Trap content over a processor: the shown preset becomes the reference, and each
 * audition loads a file into that same processor.
 */
#include "ui/generators/PlimTrapPage.h"
#include "ui/generators/PlimTrapFenetre.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/document/HostState.h"
#include "core/settings/PluginSettings.h"

namespace PlimTrapPage
{
std::unique_ptr<juce::Component> build (OndavellProcessor& processor)
{
    const auto shown = FrontPanelSide (processor).presetFacade;
    // juce::File expects an absolute path, so anything else becomes an empty File, meaning no
    // reference.
    const auto reference = shown.isNotEmpty() && juce::File::isAbsolutePath (shown) ? juce::File (shown) : juce::File();
    auto listen = [&processor] (const juce::File& file)
    {
        juce::String reason;
        HostState::loadAtStart (processor, file, reason);
    };
    return std::make_unique<PlimTrap::Fenetre> (PluginSettings::getMainPresetsFolder(), reference, listen, nullptr);
}
} // namespace PlimTrapPage
