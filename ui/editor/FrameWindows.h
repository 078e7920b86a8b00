#pragma once
#include "ui/common/SharedWindows.h"

/** The frame's maker of what pages lay over themselves from other pages: the preset dialog of
    ui/savedialog, the publication window of ui/publish, the explorer of ui/explorer as a sound
    navigator and the sound browser of ui/online. One lives for the whole process; each frame installs
    it when it is built (and a test that builds a page alone may too). Thread: message. */
class FrameWindows : public SharedWindows
{
public:
    std::unique_ptr<juce::Component> makePresetDialog (PresetDialog) override;
    std::unique_ptr<juce::Component> makePublishWindow (PublishWindow) override;
    std::unique_ptr<SoundNavigator> makeSoundNavigator() override;
    std::unique_ptr<CatalogueBrowser> makeCatalogueBrowser (SonsDuSite&) override;

    /** Installs the process's maker, unless one is installed already. */
    static void installOnce();
};
