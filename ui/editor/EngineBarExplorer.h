#pragma once
#include "ui/explorer/NavigateurPresets.h"
#include "ui/kit/PresetExplorer.h"
#include <memory>

class MoogEnginePresetBar;

/** What an engine preset bar shows in its call-out box: the compact sound explorer on the bar's
    files, choosing, renaming and removing through the bar's explorer calls, with the bar's "New"
    at the end of its title menu. Closing it dismisses the call-out box. Thread: message. */
class EngineBarExplorer : public PresetExplorer
{
public:
    explicit EngineBarExplorer (MoogEnginePresetBar&);
    ~EngineBarExplorer() override;

    /** The factory an engine bar takes (`explorerFactory`). */
    static std::unique_ptr<PresetExplorer> make (MoogEnginePresetBar&);

    void relire() override;
    void resized() override;

    std::unique_ptr<NavigateurPresets> navigateur;
};
