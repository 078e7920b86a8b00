/*
 * Runs each publication on its own thread and keeps the threads until they are joined. Finished
 * ones are collected at the next `lancer`, the rest in `fermer`.
 */
#include "online/publication/CoursesPublication.h"

CoursesPublication& CoursesPublication::instance()
{
    static CoursesPublication owner;
    return owner;
}

void CoursesPublication::joindreFinies()
{
    for (auto it = courses.begin(); it != courses.end();)
    {
        if ((*it)->fini.load())
        {
            // A thread must be joined before its object is destroyed, or the program terminates.
            if ((*it)->fil.joinable())
                (*it)->fil.join();
            it = courses.erase (it);
        }
        else
            ++it;
    }
}

void CoursesPublication::lancer (CoursePublication::Demande demande, std::function<void (const juce::String&)> progres,
                                 std::function<void (CoursePublication::Bilan)> done)
{
    std::lock_guard<std::mutex> lock (verrou);
    joindreFinies();
    auto course = std::make_unique<Course>();
    // The pointer stays valid when the vector grows, since only the owning pointers move.
    auto* c = course.get();
    c->fil = std::thread ([c, demande = std::move (demande), progres = std::move (progres), done = std::move (done)]
    {
        auto bilan = CoursePublication::executer (demande, &c->stop, progres);
        if (done)
            done (std::move (bilan));
        // Set after `done`, so `enCours` stays true during the callback.
        c->fini = true;
    });
    courses.push_back (std::move (course));
}

void CoursesPublication::fermer()
{
    std::vector<std::unique_ptr<Course>> all;
    {
        // The joins happen outside the lock, so a callback that calls `enCours` cannot block them.
        std::lock_guard<std::mutex> lock (verrou);
        all.swap (courses);
    }
    // All are told to stop before the first join, so they wind down together.
    for (auto& c : all)
        c->stop = true;
    for (auto& c : all)
        if (c->fil.joinable())
            c->fil.join();
}

bool CoursesPublication::enCours() const
{
    std::lock_guard<std::mutex> lock (verrou);
    for (const auto& c : courses)
        if (! c->fini.load())
            return true;
    return false;
}
