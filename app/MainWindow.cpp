#include "app/MainWindow.h"

void MainWindow::closeButtonPressed()
{
    if (question != nullptr)
    {
        question->toFront (true);
        return;
    }
    // The box is owned by the modal manager, which deletes it when it is dismissed (a system
    // quit cancels it first).
    auto* box = new juce::AlertWindow ("Quit Tactivane?",
                                       "The instrument stops and its state is stored for the next start.",
                                       juce::MessageBoxIconType::QuestionIcon, this);
    // Its name is the title it draws (and its window's title): the question is found by its id.
    box->setComponentID ("quitQuestion");
    box->addButton ("Quit", 1);
    box->addButton ("Keep playing", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    // The box gives the keyboard focus to its first button that takes it, and a focused button
    // answers Return: only "Keep playing" takes it, so Return never quits.
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Quit")
            button->setWantsKeyboardFocus (false);
    question = box;
    juce::Component::SafePointer<MainWindow> self (this);
    box->enterModalState (true, juce::ModalCallbackFunction::create ([self] (int answer)
    {
        if (self != nullptr && answer == 1)
            self->juce::StandaloneFilterWindow::closeButtonPressed();
    }), true);
}

void MainWindow::buttonClicked (juce::Button* button)
{
    juce::PopupMenu m;
    m.addItem (1, "Audio/MIDI Settings...");
    m.addSeparator();
    m.addItem (2, "Save current state...");
    m.addItem (3, "Load a saved state...");
    m.addSeparator();
    m.addItem (4, "Reset to default state");
    m.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (button),
                     [safe = juce::Component::SafePointer<MainWindow> (this)] (int result)
                     {
                         if (safe == nullptr || result == 0)
                             return;
                         if (result == 1 && safe->showSettings)
                             safe->showSettings();
                         else if (result == 4 && safe->replaceProcessor)
                             safe->replaceProcessor ([safe] { if (safe != nullptr) safe->handleMenuResult (4); });
                         else if (result != 1)
                             safe->handleMenuResult (result);
                     });
}
