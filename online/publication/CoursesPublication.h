#pragma once
#include "online/publication/CoursePublication.h"
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** The owner of every publishing run of the process: each run gets a thread of its own, which
    outlives the window that started it (a closed window only drops the result). At shutdown
    `fermer` kills the scripts still running and joins every thread, so none runs on at exit.
    Thread: message (lancer, fermer); `done` is called on the run's thread. */
class CoursesPublication
{
public:
    /** The process-wide owner. */
    static CoursesPublication& instance();

    CoursesPublication() = default;
    ~CoursesPublication() { fermer(); }

    /** Starts a run; `done` is called with its result on the run's thread. */
    void lancer (CoursePublication::Demande demande, std::function<void (const juce::String&)> progres,
                 std::function<void (CoursePublication::Bilan)> done);

    /** Kills the running scripts and joins every run's thread. */
    void fermer();

    /** True while a run has not ended. */
    bool enCours() const;

private:
    struct Course
    {
        std::thread fil;
        std::atomic<bool> stop { false };
        std::atomic<bool> fini { false };
    };

    void joindreFinies();

    mutable std::mutex verrou;
    std::vector<std::unique_ptr<Course>> courses;

    JUCE_DECLARE_NON_COPYABLE (CoursesPublication)
};
