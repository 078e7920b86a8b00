#include "online/assistant/AssistantProcessus.h"
#include "core/settings/PluginSettings.h"
#include "core/system/ProcessusEnfant.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cstdlib>

namespace
{
juce::File standIn()
{
    return juce::File (ONDAVELL_TEST_FIXTURES_DIR).getSiblingFile ("support").getChildFile ("assistant-stand-in");
}

juce::File argvFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("standin-argv");
}

/** The stand-in in a given mode, behind an assistant that can find nothing else. */
struct StandInRun
{
    // The child inherits the environment at the moment it starts, so setting the variables here,
    // before any request, is early enough even though the assistant member is already built.
    explicit StandInRun (const char* mode, int limitMs = 120000)
        : assistant (AssistantProcessus::Options { [] { return standIn().getFullPathName(); }, limitMs })
    {
        ::setenv ("STANDIN_MODE", mode, 1);
        ::setenv ("STANDIN_ARGV", argvFile().getFullPathName().toRawUTF8(), 1);
    }
    // This body runs before the assistant member is destroyed. A child already running keeps its
    // own copy of the environment; clearing ours stops the mode from leaking into the next test.
    ~StandInRun()
    {
        ::unsetenv ("STANDIN_MODE");
        ::unsetenv ("STANDIN_ARGV");
        ::unsetenv ("STANDIN_ANSWER");
    }

    /** The argument list the stand-in received last (the program's own path first). */
    static juce::StringArray receivedArguments()
    {
        juce::MemoryBlock bytes;
        argvFile().loadFileAsData (bytes);
        juce::StringArray args;
        const auto* p = static_cast<const char*> (bytes.getData());
        size_t start = 0;
        // Each argument ends with a NUL, so two in a row give an empty argument: a, NUL, NUL, b,
        // NUL reads as "a", "", "b". Splitting on blanks or lines would lose that empty one and
        // break up the multi-line prompt.
        for (size_t i = 0; i < bytes.getSize(); ++i)
            if (p[i] == '\0')
            {
                args.add (juce::String::fromUTF8 (p + start, (int) (i - start)));
                start = i + 1;
            }
        return args;
    }

    AssistantProcessus assistant;
};

// Parses standard output alone, with empty standard error, and drops the model refusal flag for
// tests that only look at the answer.
AssistantNommage::Reponse read (const juce::String& output, bool modelOption = true)
{
    bool refused = false;
    return AssistantProcessus::lire (output, {}, modelOption, refused);
}
} // namespace

TEST (AssistantClient, FixedTextsHaveTheirLengths)
{
    // The length is a cheap guard against accidental edits: adding or losing a single character
    // fails here. The brief is appended directly to this text, hence the check on its ending.
    EXPECT_EQ (AssistantProcessus::instruction().length(), 3063);
    EXPECT_TRUE (AssistantProcessus::instruction().endsWith ("\n\nBrief:\n"));
    EXPECT_EQ (AssistantProcessus::schema().length(), 316);
    juce::var parsed;
    EXPECT_TRUE (juce::JSON::parse (AssistantProcessus::schema(), parsed).wasOk());
}

TEST (AssistantClient, TheToolReceivesTheExactArgumentListWithTheEmptyOne)
{
    StandInRun run ("");
    const auto answer = run.assistant.demander ("Style (x): Dark flute");
    EXPECT_EQ (answer.erreur, "");
    const auto received = StandInRun::receivedArguments();
    // The stand-in records $@, which leaves out the program itself.
    auto expected = AssistantProcessus::arguments (standIn().getFullPathName(), "Style (x): Dark flute", true);
    // The built list begins with the program's path, which the recorded one lacks.
    expected.remove (0);
    EXPECT_EQ (received, expected);
    const auto tools = received.indexOf ("--tools");
    // A missing option gives -1, and the checks below would then look at unrelated positions.
    ASSERT_GE (tools, 0);
    EXPECT_EQ (received[tools + 1], "");
    // Finding the next option right after the empty string proves that the empty value was passed
    // as an argument of its own and not dropped, which would have made this option the value of
    // --tools.
    EXPECT_EQ (received[tools + 2], "--no-session-persistence");
    EXPECT_EQ (received[1], AssistantProcessus::instruction() + "Style (x): Dark flute");
}

TEST (AssistantClient, EveryWayTheToolCanAnswer)
{
    struct Case { const char* mode; const char* erreur; const char* firstName; bool modelInLastRun; };
    const Case cases[] = {
        { "", "", "Stand In", true },
        { "warning-on-stderr", "", "Stand In", true },   // standard error kept apart from the answer
        { "exit1", "", "Stand In", true },               // the exit status is not consulted
        { "model-refused", "", "Stand In", false },      // one retry without the model option
        { "garbage", "this is not json at all\n", "", true },
        { "login", "Invalid API key. Please run /login  -  run  claude auth login  in the Terminal once.", "", true },
    };
    // Each request overwrites the argument record, so after a retry only the second run is seen.
    // That is why the refused model case expects no --model, while the others show the option from
    // their single run.
    for (const auto& c : cases)
    {
        StandInRun run (c.mode);
        const auto answer = run.assistant.demander ("brief");
        EXPECT_EQ (answer.erreur, c.erreur) << c.mode;
        EXPECT_EQ (answer.names.joinIntoString ("|"), c.firstName) << c.mode;
        EXPECT_EQ (StandInRun::receivedArguments().contains ("--model"), c.modelInLastRun) << c.mode;
    }
}

TEST (AssistantClient, ASilentToolIsKilledAtTheLimit)
{
    // The 2000 ms limit replaces the default 120000 ms to keep the test short; the expected
    // message still speaks of two minutes.
    StandInRun run ("silent", 2000);
    const auto start = juce::Time::getMillisecondCounter();
    const auto answer = run.assistant.demander ("brief");
    // Unsigned subtraction stays right even if the millisecond counter wraps between the two
    // readings.
    const auto elapsed = juce::Time::getMillisecondCounter() - start;
    EXPECT_EQ (answer.erreur, "Claude took more than two minutes: cancelled.");
    // The lower bound leaves 100 ms for timer slack, and the upper one allows a slow machine while
    // still proving that the default limit was not used.
    EXPECT_GE (elapsed, 1900u);
    EXPECT_LT (elapsed, 20000u);
}

TEST (AssistantClient, AbsentOrUnstartableTool)
{
    AssistantProcessus absent (AssistantProcessus::Options { [] { return juce::String(); }, 2000 });
    EXPECT_FALSE (absent.installe());
    EXPECT_EQ (absent.demander ("brief").erreur, AssistantProcessus::notInstalled);

    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-tool").getFullPathName();
    // A path that is not empty gets past the check for an installed tool even if nothing exists
    // there, so the failure shows up only when the process is started.
    AssistantProcessus broken (AssistantProcessus::Options { [missing] { return missing; }, 2000 });
    EXPECT_EQ (broken.demander ("brief").erreur, "Could not start Claude Code.");
}

TEST (AssistantClient, TheLookupTakesTheSettingThenTheFirstFileAmongThePlaces)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("places");
    // The first place is a directory with the tool's name: it exists but cannot be run, so the
    // lookup must pass over it and take b/claude ahead of c/claude.
    const auto folder = dir.getChildFile ("a/claude"), first = dir.getChildFile ("b/claude"), second = dir.getChildFile ("c/claude");
    folder.createDirectory();
    first.create();
    second.create();
    EXPECT_EQ (ProcessusEnfant::assistant ({ folder, first, second }), first.getFullPathName());
    EXPECT_EQ (ProcessusEnfant::assistant ({ folder }), "");
    // From here the stored setting outranks the places. It outlives this test unless removed, so
    // the attribute is taken out again below.
    ASSERT_TRUE (PluginSettings::setValeur ("assistantChemin", standIn().getFullPathName()));
    EXPECT_EQ (ProcessusEnfant::assistant ({ first }), standIn().getFullPathName());
    PluginSettings::modifier ([] (juce::XmlElement& e) { e.removeAttribute ("assistantChemin"); });
    dir.deleteRecursively();
}

TEST (AssistantClient, AnswersAreReadAsThePartsSay)
{
    struct Case { const char* why; const char* output; const char* names; const char* tags; const char* erreur; };
    // The rows pin down some easily missed differences. Repeated names are kept, but tags are
    // compared without regard to case and keep their first spelling. An array inside "result" is
    // reported as an unexpected form, while a bare array as the whole output comes back as the
    // error text itself. A description without names is a valid answer; tags alone are not.
    const Case cases[] = {
        { "structured output wins", R"({"is_error":false,"result":"{\"names\":[\"R\"]}","structured_output":{"names":["S"],"description":"d"}})",
          "S", "", "" },
        { "result parsed as text", R"({"result":"{\"names\":[\"R\"],\"tags\":[\"Pad\"]}"})", "R", "Pad", "" },
        { "names trimmed, empty dropped", R"({"structured_output":{"names":[" Neon Ray ","","Neon Ray"]}})", "Neon Ray|Neon Ray", "", "" },
        { "tags without repeats", R"({"structured_output":{"names":["n"],"tags":["Warm","warm","  Pad "]}})", "n", "Warm|Pad", "" },
        { "description alone", R"({"structured_output":{"description":" Only this. "}})", "", "", "" },
        { "neither names nor description", R"({"structured_output":{"tags":["Pad"],"notes":"n"}})", "", "Pad",
          "Claude sent an empty answer." },
        { "not the expected form", R"({"result":"[1,2]"})", "", "", "Claude answered, but not in the expected form." },
        { "plain error", R"({"is_error":true,"result":"Overloaded"})", "", "", "Overloaded" },
        { "an array", "[1]", "", "", "[1]" },
        { "nothing", "", "", "", "No answer from Claude Code." },
    };
    for (const auto& c : cases)
    {
        const auto r = read (c.output);
        EXPECT_EQ (r.names.joinIntoString ("|"), c.names) << c.why;
        EXPECT_EQ (r.tags.joinIntoString ("|"), c.tags) << c.why;
        EXPECT_EQ (r.erreur, c.erreur) << c.why;
    }
    bool refused = false;
    // The refusal is recognised whatever its letter case and reported through the last argument,
    // apart from the answer.
    AssistantProcessus::lire (R"({"is_error":true,"result":"Does Not Support This Model"})", {}, true, refused);
    EXPECT_TRUE (refused);
    // With nothing on standard output, the error text comes from standard error, trimmed of its
    // line break.
    EXPECT_EQ (AssistantProcessus::lire ({}, "fatal: no network\n", true, refused).erreur, "fatal: no network");
    // Unreadable output is quoted as the error but cut to 300 characters, so 400 in gives 300 out.
    EXPECT_EQ (read (juce::String::repeatedString ("x", 400)).erreur.length(), 300);
}

TEST (AssistantClient, AnAnswerReachesTheMessageThreadOnlyWhileTheAssistantLives)
{
    int delivered = 0;
    {
        StandInRun run ("");
        run.assistant.lancer ("brief", [&] (AssistantNommage::Reponse r) { delivered += r.names.size(); });
        // The callback arrives through the message queue, so this thread must pump it. The loop
        // stops at the first delivery or after about 200 * 20 ms = 4 s.
        for (int i = 0; i < 200 && delivered == 0; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    EXPECT_EQ (delivered, 1);

    bool late = false;
    {
        // The 60000 ms limit is far longer than the test, so only the destructor can end this
        // request.
        StandInRun run ("silent", 60000);
        run.assistant.lancer ("brief", [&] (AssistantNommage::Reponse) { late = true; });
        // Gives the worker time to start the tool, so that destruction happens during the request
        // and not before it.
        juce::Thread::sleep (200);
    }   // destroyed mid-request: the tool is killed, the worker joined, the answer dropped
    // Pumping after the destruction gives a wrongly queued callback its chance to run; without it
    // the check below would pass even if one were waiting. The flag is declared outside the block
    // because the callback holds a reference to it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_FALSE (late);
}
