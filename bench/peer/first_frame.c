/*
 * first_frame: starts a command and reports how long it takes until the X
 * display first shows a drawn frame, then waits for the command to end.
 *
 *   first_frame [--timeout SECONDS] [--share FRACTION] -- COMMAND [ARGS...]
 *
 * "A drawn frame" is the first look at the root window in which at least
 * FRACTION (default 0.5) of the sampled pixels are not black. A loading screen
 * of white text on black does not count; a level with its sky and ground does.
 * Samples are taken every 2 ms from 9 evenly spaced full-width rows, so a look
 * costs the X server nine one-pixel-high copies. Polling stops at the first
 * frame, so it does not slow down what the command draws afterwards.
 *
 * Prints to standard output "first_frame_seconds=S" (monotonic clock, from
 * just before the command is started) and, once the command has ended,
 * "peak_rss_kb=K": the command's peak resident memory as the kernel counts it
 * for a waited-for child (the figure `/usr/bin/time -v` calls "Maximum
 * resident set size"). Run the measured program as the command itself (or
 * through wrappers that exec it, such as taskset), not through a shell that
 * forks it. Exits with the command's exit code; its own are 2 bad usage, 3 no
 * frame before the command ended or the timeout passed, 4 no X display.
 */
#define _DEFAULT_SOURCE

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kRows = 9, kPollNanoseconds = 2000000, kDarkLevel = 32 };

static double now_seconds(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static int ignore_x_error(Display* display, XErrorEvent* event) {
    (void)display;
    (void)event;
    return 0;
}

static void usage(const char* message) {
    fprintf(stderr, "first_frame: %s\n", message);
    fprintf(stderr, "usage: first_frame [--timeout SECONDS] [--share FRACTION] -- COMMAND [ARGS...]\n");
    exit(2);
}

static double parse_number(const char* flag, const char* text, double low, double high) {
    char* end = NULL;
    errno = 0;
    double value = strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        char message[256];
        snprintf(message, sizeof message, "%s wants a number from %g to %g, not '%s'", flag, low, high, text);
        usage(message);
    }
    return value;
}

/* One colour channel of a pixel, scaled to 0..255. */
static unsigned long channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    unsigned long value = pixel & mask;
    while ((mask & 1UL) == 0) {
        mask >>= 1;
        value >>= 1;
    }
    return value * 255UL / mask;
}

/* Share of sampled pixels that are not black, from 0 to 1; -1 if the root
 * window could not be read. */
static double lit_share(Display* display, Window root, int width, int height) {
    long lit = 0;
    long total = 0;
    for (int row = 0; row < kRows; ++row) {
        int y = (int)((2L * row + 1) * height / (2L * kRows));
        XImage* image = XGetImage(display, root, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
        if (image == NULL) {
            return -1.0;
        }
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, 0);
            if (channel(pixel, image->red_mask) > kDarkLevel || channel(pixel, image->green_mask) > kDarkLevel ||
                channel(pixel, image->blue_mask) > kDarkLevel) {
                ++lit;
            }
            ++total;
        }
        XDestroyImage(image);
    }
    return total == 0 ? -1.0 : (double)lit / (double)total;
}

static int exit_code_of(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return 1;
}

int main(int argc, char** argv) {
    double timeout = 120.0;
    double share = 0.5;
    int first = 1;
    // read options
    while (first < argc && strcmp(argv[first], "--") != 0) {
        if (strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
            timeout = parse_number("--timeout", argv[first + 1], 0.1, 86400.0);
            first += 2;
        } else if (strcmp(argv[first], "--share") == 0 && first + 1 < argc) {
            share = parse_number("--share", argv[first + 1], 0.01, 1.0);
            first += 2;
        } else {
            char message[256];
            snprintf(message, sizeof message, "unknown or incomplete option '%s'", argv[first]);
            usage(message);
        }
    }
    if (first >= argc || first + 1 >= argc) {
        usage("no command given after --");
    }
    char** command = argv + first + 1;

    // connect before the clock starts, so the connection is not counted
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_frame: cannot open the X display '%s'\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 4;
    }
    XSetErrorHandler(ignore_x_error);
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    int width = DisplayWidth(display, screen);
    int height = DisplayHeight(display, screen);

    // start the command
    double start = now_seconds();
    pid_t child = fork();
    if (child < 0) {
        perror("first_frame: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        fprintf(stderr, "first_frame: cannot run '%s': %s\n", command[0], strerror(errno));
        _exit(127);
    }

    // poll the display until the first drawn frame
    int status = 0;
    int ended = 0;
    struct rusage usage_of_child;
    memset(&usage_of_child, 0, sizeof usage_of_child);
    double seen = -1.0;
    const struct timespec pause = {0, kPollNanoseconds};
    while (seen < 0.0) {
        pid_t done = wait4(child, &status, WNOHANG, &usage_of_child);
        if (done == child) {
            ended = 1;
            break;
        }
        if (lit_share(display, root, width, height) >= share) {
            seen = now_seconds() - start;
            break;
        }
        if (now_seconds() - start > timeout) {
            break;
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);

    if (seen < 0.0) {
        if (ended) {
            fprintf(stderr, "first_frame: the command ended (exit %d) before a frame was drawn\n",
                    exit_code_of(status));
        } else {
            fprintf(stderr, "first_frame: no frame drawn within %g s; stopping the command\n", timeout);
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
        }
        return 3;
    }
    printf("first_frame_seconds=%.3f\n", seen);
    fflush(stdout);

    // wait for the command to finish on its own
    while (wait4(child, &status, 0, &usage_of_child) < 0 && errno == EINTR) {
    }
    printf("peak_rss_kb=%ld\n", usage_of_child.ru_maxrss);
    return exit_code_of(status);
}
