// The batch driver as whole processes over generated account sets of 100,000 and 1,000,000 voucher lines:
// a bare open, a round trip (open + save), and open + report + save for the trial balance, the income
// statement, the cash-flow statement, the detail ledger of bank deposits and the export of all ledgers. Each
// run reports its wall time and the process's peak resident memory; the operations also give that peak and
// their median time as ratios to the round trip's of the same account set, and their time as a ratio to the
// bare open's (run the open and the round trip first, as registered). Beside the wall time each gives the
// median CPU time of the process (user and system, every thread).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the child, all its threads
    double peakMiB = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

ProcessRun runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The account set of `lines` voucher lines, generated once per run.
std::string accountSet(int lines) {
    static std::map<int, std::string> paths;
    if (auto found = paths.find(lines); found != paths.end())
        return found->second;
    const std::string path = folder().filePath(QStringLiteral("账套-%1.xlsm").arg(lines)).toStdString();
    const ProcessRun made = runProcess(
        {LANHE_GEN_ACCOUNT_SET, "--lines", std::to_string(lines), "--seed", "20240601", "--out", path});
    return paths[lines] = made.ok ? path : std::string();
}

std::map<int, double>& roundTripPeaks() {
    static std::map<int, double> peaks;
    return peaks;
}

std::map<int, double>& openSeconds() {
    static std::map<int, double> seconds;
    return seconds;
}

std::map<int, double>& roundTripSeconds() {
    static std::map<int, double> seconds;
    return seconds;
}

// The export of all ledgers writes a print workbook without macros.
std::string outputName(const std::string& operation) {
    return operation == "export-ledgers" ? "out.xlsx" : "out.xlsm";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void batchOperation(benchmark::State& state, const char* operation, std::vector<std::string> options = {}) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int lines = static_cast<int>(state.range(0));
    const std::string input = accountSet(lines);
    if (input.empty()) {
        state.SkipWithError("could not generate the account set");
        return;
    }
    const std::string output = folder().filePath(QString::fromStdString(outputName(operation))).toStdString();
    std::vector<double> peaks, times, cpuTimes;
    const bool openOnly = std::string(operation) == "open";
    for (auto _ : state) {
        std::vector<std::string> arguments = {LANHE_BATCH, input, "--op", operation};
        if (!openOnly)
            arguments.insert(arguments.end(), {"--out", output});
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessRun run = runProcess(arguments);
        QFile::remove(QString::fromStdString(output));
        if (!run.ok) {
            state.SkipWithError("the batch driver failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peaks.push_back(run.peakMiB);
        times.push_back(run.seconds);
        cpuTimes.push_back(run.cpuSeconds);
    }
    const double peak = median(peaks);
    state.counters["peak_rss_mib"] = peak;
    state.counters["median_s"] = median(times);
    // The child's CPU beside its wall time: on a loaded machine the wall time stretches, the CPU time less.
    state.counters["median_cpu_s"] = median(cpuTimes);
    state.counters["cpu_vs_wall"] = median(times) > 0 ? median(cpuTimes) / median(times) : 0;
    if (openOnly)
        openSeconds()[lines] = median(times);
    else if (openSeconds().count(lines))
        state.counters["time_vs_open"] = median(times) / openSeconds()[lines];
    if (std::string(operation) == "roundtrip") {
        roundTripPeaks()[lines] = peak;
        roundTripSeconds()[lines] = median(times);
    } else if (roundTripPeaks().count(lines)) {
        state.counters["peak_vs_roundtrip"] = peak / roundTripPeaks()[lines];
        state.counters["time_vs_roundtrip"] = median(times) / roundTripSeconds()[lines];
    }
}

BENCHMARK_CAPTURE(batchOperation, open, "open")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(batchOperation, roundtrip, "roundtrip")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(batchOperation, trial_balance, "trial-balance")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(batchOperation, balance_sheet, "balance-sheet")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(batchOperation, income_statement, "income-statement")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_CAPTURE(batchOperation, cash_flow, "cash-flow")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(batchOperation, ledger, "ledger", std::vector<std::string>{"--account", "1002"})
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Every chart account's ledger into one print workbook: one pass over the voucher lines for all of them.
BENCHMARK_CAPTURE(batchOperation, export_ledgers, "export-ledgers")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
