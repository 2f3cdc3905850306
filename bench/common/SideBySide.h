#pragma once
// Measures a subject and its reference in one run, alternating them repetition by repetition (and
// which of the two goes first), so that both see the same load of a shared machine; each figure is
// the median of its samples.
#include <functional>
#include <vector>

namespace skybench {

class SideBySide {
public:
    struct Medians {
        double subject = 0;
        double reference = 0;
    };
    // Each function takes one sample and returns it (a time, usually). The first warmUp rounds are
    // taken but not counted.
    static Medians Run(int rounds, int warmUp, const std::function<double()>& subject,
                       const std::function<double()>& reference);
    static double Median(std::vector<double> samples);
    // How many rounds to count: SKY_BENCH_ROUNDS overrides (a value of 1 makes a quick smoke run).
    static int Rounds(int wanted);
};

}  // namespace skybench
