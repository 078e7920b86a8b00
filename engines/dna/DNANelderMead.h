#pragma once
#include <functional>
#include <vector>

/** A bounded Nelder-Mead simplex search over the unit cube (reflection 1, expansion 2,
    contraction 0.5, shrink 0.5). Thread: any (no state between calls); allocates. */
class DNANelderMead
{
public:
    DNANelderMead() = delete;

    /** Minimises f from x0. `continuer` is polled after each evaluation of the start simplex, before
        each iteration and before each vertex of a shrink; false ends the search. `progres` gets the
        best value and the evaluation count once per iteration. Converged when
        |f_worst - f_best| < tolerance (|f_best| + 1e-9). Returns the best vertex found. */
    static std::vector<double> minimiser (const std::function<double (const std::vector<double>&)>& f,
                                          std::vector<double> x0, double step,
                                          const std::function<bool()>& continuer,
                                          const std::function<void (double, int)>& progres,
                                          double tolerance);
};
