// The benchmarks' main: the library's own, with one step more after each case: the message loop
// delivers what the case left queued (an editor painted thousands of times posts its updates and
// nothing delivers them while it paints). Left queued, they pile up across the cases, and the
// next case that runs the message loop (a preset switch, a state case) spends minutes draining
// them, one costly removal from the queue's front at a time, before its own wait can time out.
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{
/** The message loop run until it stays quiet: each pass delivers everything queued at its start. */
void settleMessages()
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        for (int pass = 0; pass < 3; ++pass)
            mm->runDispatchLoopUntil (2);
}

/** A display reporter of the format the command line asks for, settling the messages after each case. */
template <typename Base>
class Settling : public Base
{
public:
    using Base::Base;
    void ReportRuns (const std::vector<benchmark::BenchmarkReporter::Run>& runs) override
    {
        Base::ReportRuns (runs);
        settleMessages();
    }
};

std::unique_ptr<benchmark::BenchmarkReporter> displayReporter (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--benchmark_format=json") == 0)
            return std::make_unique<Settling<benchmark::JSONReporter>>();
    }
    // Coloured on a terminal only, as the library's own console reporter is by default.
    using Console = Settling<benchmark::ConsoleReporter>;
    return std::make_unique<Console> (isatty (STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                             : benchmark::ConsoleReporter::OO_None);
}
} // namespace

int main (int argc, char** argv)
{
    const auto reporter = displayReporter (argc, argv);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks (reporter.get());
    benchmark::Shutdown();
    return 0;
}
