// Start-up of the program against a bare QMainWindow with a QPlainTextEdit, each started
// as a process of its own: the time from the start of the process to the main window's
// first paint, the CPU time the process used until then, and its peak resident memory.
//
// Both programs are run alternately, in paired rounds (each twice in a round, mirrored, the
// order alternating from round to round), with the first-paint probe plugin loaded into
// each; the probe ends the process right after the first paint. A table gives, per
// figure, the median of ours and of the bare program and the spread of the per-round
// ratios.

#include "bench/paired_rounds.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    double startupMs;  // from just before the process is spawned to its first paint
    double cpuMs;      // user and system time of the process, which ends at the first paint
    double peakRssMiB; // its peak resident set size
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Reads the probe's line from `fd`; gives up after `timeoutMs`.
std::optional<long long> readFirstPaint(int fd, int timeoutMs) {
    std::string output;
    const long long deadline = monotonicNs() + timeoutMs * 1'000'000LL;
    for (;;) {
        const auto left = static_cast<int>((deadline - monotonicNs()) / 1'000'000);
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || poll(&pfd, 1, left) <= 0)
            return std::nullopt;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return std::nullopt;
        output.append(buffer, static_cast<std::size_t>(got));
        const auto at = output.find("first-paint ");
        if (at != std::string::npos && output.find('\n', at) != std::string::npos)
            return std::atoll(output.c_str() + at + 12);
    }
}

std::optional<Run> runOnce(const std::string& program) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long start = monotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    const std::optional<long long> painted = readFirstPaint(out[0], 30'000);
    close(out[0]);
    if (!painted)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not report its first paint\n", program.c_str());
        return std::nullopt;
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return Run{static_cast<double>(*painted - start) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
               static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Lets the probe plugin load into the programs started from here.
void loadProbeIntoChildren(const std::string& probeDir) {
    std::string pluginPath = probeDir;
    if (const char* existing = std::getenv("QT_PLUGIN_PATH"); existing && *existing)
        pluginPath += std::string(":") + existing;
    setenv("QT_PLUGIN_PATH", pluginPath.c_str(), 1);
    setenv("QT_QPA_GENERIC_PLUGINS", "skribal_first_paint_probe", 1);
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); !platform || !*platform)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

std::string option(int argc, char* argv[], const std::string& name, const std::string& value) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return argv[i] + prefix.size();
    }
    return value;
}

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0 || std::strchr(argv[i], '=') == nullptr) {
            std::fprintf(stderr,
                         "usage: %s [--rounds=N] [--warmup=N] [--program=PATH] [--bare=PATH]\n",
                         argv[0]);
            return 2;
        }
    }
    const int rounds = std::max(1, std::atoi(option(argc, argv, "rounds", "20").c_str()));
    const int warmup = std::max(0, std::atoi(option(argc, argv, "warmup", "2").c_str()));
    const std::string ours = option(argc, argv, "program", SKRIBAL_PROGRAM);
    const std::string bare = option(argc, argv, "bare", SKRIBAL_BARE_PROGRAM);
    loadProbeIntoChildren(SKRIBAL_PROBE_PLUGIN_DIR);
    std::printf("platform %s; %d rounds after %d unreported\nours: %s\nbare: %s\n",
                std::getenv("QT_QPA_PLATFORM"), rounds, warmup, ours.c_str(), bare.c_str());

    skribal::bench::PairedRounds startup;
    skribal::bench::PairedRounds cpu;
    skribal::bench::PairedRounds rss;
    for (int round = -warmup; round < rounds; ++round) {
        // Each program twice, mirrored (ours, bare, bare, ours, or the other way round), so
        // that a machine speeding up or slowing down during the round weighs on both alike.
        Run oursSum{};
        Run bareSum{};
        const bool oursFirst = round % 2 == 0;
        for (const bool oursNow : {oursFirst, !oursFirst, !oursFirst, oursFirst}) {
            const std::optional<Run> run = runOnce(oursNow ? ours : bare);
            if (!run)
                return 1;
            Run& sum = oursNow ? oursSum : bareSum;
            sum.startupMs += run->startupMs / 2;
            sum.cpuMs += run->cpuMs / 2;
            sum.peakRssMiB += run->peakRssMiB / 2;
        }
        if (round < 0)
            continue;
        startup.add(oursSum.startupMs, bareSum.startupMs);
        cpu.add(oursSum.cpuMs, bareSum.cpuMs);
        rss.add(oursSum.peakRssMiB, bareSum.peakRssMiB);
    }
    skribal::bench::printRatioHeader("start-up to first paint");
    skribal::bench::printRatioRow("wall time (ms)", startup);
    skribal::bench::printRatioRow("CPU time (ms)", cpu);
    skribal::bench::printRatioRow("peak RSS (MiB)", rss);
    return 0;
}
