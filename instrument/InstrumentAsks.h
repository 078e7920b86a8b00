#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** What the whole-instrument service asks of the person at the instrument: a warning, a piece of
    news and a confirmation before an operation that cannot be undone. The editor answers with its
    dialogs, the batch run with its own answerer, a test with a recorder. Every answer arrives on
    the message thread, at once or later. Thread: message. */
class InstrumentAsks
{
public:
    virtual ~InstrumentAsks() = default;

    /** A warning with an OK button. */
    virtual void message (const juce::String& title, const juce::String& text) = 0;
    /** A piece of news (a result, not a problem) with an OK button. */
    virtual void information (const juce::String& title, const juce::String& text) = 0;
    /** A question before an operation that cannot be undone, its OK button reading `okText`;
        done(true) for OK. */
    virtual void confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                          std::function<void (bool)> done) = 0;
};
