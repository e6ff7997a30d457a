#pragma once
// A console reporter that also keeps each benchmark's time per iteration (one run,
// or the median of --benchmark_repetitions=N), for the ratios a program prints last.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace prestazioni {

class Riepilogo : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        tempi[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Time of `a` over time of `b`; 0 when either is missing.
  double rapporto(const std::string& a, const std::string& b) const {
    const auto x = tempi.find(a), y = tempi.find(b);
    return x != tempi.end() && y != tempi.end() && y->second > 0 ? x->second / y->second : 0.0;
  }
  std::map<std::string, double> tempi;
};

}  // namespace prestazioni
