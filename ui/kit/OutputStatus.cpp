/*
 * Keeps the process's single status and posts an asynchronous change message only when the
 * sentence differs.
 */
#include "ui/kit/OutputStatus.h"

OutputStatus& OutputStatus::instance()
{
    static OutputStatus status;
    return status;
}

void OutputStatus::setProblem (const juce::String& sentence)
{
    if (sentence == text)
        return;
    text = sentence;
    sendChangeMessage();
}
