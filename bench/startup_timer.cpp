// Times programs from process start to their first mapped top-level window,
// taking turns so that both see the same load, and prints medians and ratios.
//
//   startup_timer RUNS PROGRAM...      (DISPLAY names an X server without a
//                                       window manager, so a map is reported at once)
//
// The first program is the one measured; every other is a yardstick, and the
// ratio printed is first / yardstick. The processor time each used until it
// was stopped, just after its window appeared, is printed too: it varies less
// than the elapsed time on a busy machine.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits for a map of an ordinary (not override-redirect) window; < 0 on timeout.
double waitForMap(xcb_connection_t* x, double start, double timeoutMs)
{
    const int fd = xcb_get_file_descriptor(x);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                                && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped)
                return nowMs() - start;
        }
        const double left = timeoutMs - (nowMs() - start);
        if (left <= 0 || xcb_connection_has_error(x))
            return -1;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left) + 1);
    }
}

void drain(xcb_connection_t* x)
{
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 64;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 69;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    drain(x);

    // The programs' own chatter would only slow them down and clutter the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> cpu(programs.size());
    // One unmeasured round first, so every program starts from a warm file cache.
    for (int run = -1; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            char* args[] = {const_cast<char*>(programs[i].c_str()), nullptr};
            pid_t pid = 0;
            const double start = nowMs();
            if (posix_spawn(&pid, args[0], &quiet, nullptr, args, environ) != 0) {
                std::fprintf(stderr, "cannot start %s\n", args[0]);
                return 69;
            }
            const double ms = waitForMap(x, start, 20000);
            kill(pid, SIGTERM);
            rusage usage{};
            wait4(pid, nullptr, 0, &usage);
            drain(x);
            if (ms < 0) {
                std::fprintf(stderr, "%s mapped no window\n", args[0]);
                return 70;
            }
            if (run >= 0) {
                times[i].push_back(ms);
                cpu[i].push_back((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                                 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
            }
        }
    }

    const double first = median(times[0]);
    const double firstCpu = median(cpu[0]);
    std::printf("%d runs each; elapsed: start to mapped window; processor: until stopped\n", runs);
    std::printf("%-44s %11s %8s %7s %14s %7s\n", "program", "elapsed ms", "min ms", "ratio", "processor ms", "ratio");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double m = median(times[i]);
        const double c = median(cpu[i]);
        std::printf("%-44s %11.1f %8.1f %7.3f %14.1f %7.3f\n", programs[i].c_str(), m,
                    *std::min_element(times[i].begin(), times[i].end()), first / m, c, firstCpu / c);
    }
    return 0;
}
