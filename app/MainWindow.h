#pragma once
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

/** The interactive run's window. Its Options menu opens the application's own device settings. Its close button (or the window manager's close) asks before
    the instrument quits: a stray click in the title bar must not end a session. The question's
    Return and Escape keys both mean "Keep playing"; only a click on "Quit" quits, storing the
    state as the framework's window does. A quit asked by the system (SIGINT, SIGTERM) does not
    come through here. Thread: message. */
class MainWindow : public juce::StandaloneFilterWindow
{
public:
    using juce::StandaloneFilterWindow::StandaloneFilterWindow;

    void closeButtonPressed() override;

    /** True while the quit question is showing. */
    bool asking() const noexcept { return question != nullptr; }

    /** Opens the application's own device settings from the Options menu (a dialog that grows
        with what it shows); set once the shell has the devices. */
    std::function<void()> showSettings;
    /** Runs the Options menu's "Reset to default state", which replaces the processor, through
        the shell that plays it; set once the shell has the devices. */
    std::function<void (const std::function<void()>&)> replaceProcessor;

private:
    void buttonClicked (juce::Button* button) override;

    juce::Component::SafePointer<juce::AlertWindow> question;
};
