// Runs every benchmark, then gives each game figure as a ratio to its bit-mask
// reference: a benchmark named "Figure/Something" pairs with "Figure/Reference".
// The ratio uses processor time (the median, with repetitions), which a busy
// machine disturbs less than wall time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || isMedian)
        nanoseconds[run.run_name.str()] = run.GetAdjustedCPUTime() * ToNanoseconds(run.time_unit);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-48s %12s %12s %8s\n", "Figure", "cpu ns", "reference", "ratio");
    for (const auto& [name, ns] : nanoseconds) {
      size_t slash = name.find('/');
      if (slash == std::string::npos || name.compare(slash + 1, std::string::npos, "Reference") == 0) continue;
      auto reference = nanoseconds.find(name.substr(0, slash) + "/Reference");
      if (reference == nanoseconds.end()) continue;
      std::printf("%-48s %12.1f %12.1f %8.2f\n", name.c_str(), ns, reference->second, ns / reference->second);
    }
  }

 private:
  static double ToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
  std::map<std::string, double> nanoseconds;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
