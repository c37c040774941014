// The main of every benchmark program. Classes are registered by the app's own registry, so a
// scene loads here exactly when it loads in the game; the log is quiet (a benchmark that cannot
// run says why in its error); and the exit status is 1 when any benchmark reported an error, so
// that a bench which stopped working fails its smoke run instead of printing a line nobody reads.
#include "app/registry.h"
#include "engine/core/log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// The display reporter the command line asked for, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors += run.error_occurred ? 1 : 0;
        display->ReportRuns(runs);
    }
    void Finalize() override { display->Finalize(); }

    int errors = 0;

private:
    // Owned by the library, which makes one per program.
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::setConsole(false);
    vornhollow::app::registerAllClasses();
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%s: %d benchmark run%s ended in an error\n", argv[0], reporter.errors,
                     reporter.errors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
