#pragma once
#include "ui/common/SharedWindows.h"

/** The frame's maker of the windows that several pages open: the preset dialog of ui/savedialog
    and the publication window of ui/publish. One lives for the whole process; each frame installs
    it when it is built (and a test that builds a page alone may too). Thread: message. */
class FrameWindows : public SharedWindows
{
public:
    std::unique_ptr<juce::Component> makePresetDialog (PresetDialog) override;
    std::unique_ptr<juce::Component> makePublishWindow (PublishWindow) override;

    /** Installs the process's maker, unless one is installed already. */
    static void installOnce();
};
