/* Times one start of the desktop program up to its home view's greeting drawn.
   Usage: first_paint PROGRAM
   Starts PROGRAM, finds its window titled "Kestrova" and reads the band of the page header
   that holds the greeting each time the X server reports drawing on the window (no polling,
   so the probe takes no time from the program while nothing is drawn). The greeting counts
   as drawn at the band's last change before it has shown text and stayed the same for a
   second. Prints that time in milliseconds after the start, then closes the window as its
   close button would and waits for the program to end. Runs on the X display of $DISPLAY. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum {
    kWindowWidth = 1280,
    kBandX = 220, /* right of the sidebar */
    kBandY = 56,  /* below the toolbar */
    kBandWidth = 760,
    kBandHeight = 64,
    kSettleMs = 1000,
    kTimeoutMs = 60000,
    kWakeMs = 20, /* how often the loop looks at the program and the window list */
};

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Windows come and go while the program starts: a request on one already gone fails quietly. */
static int ignore_error(Display* display, XErrorEvent* event) {
    (void)display;
    (void)event;
    return 0;
}

static Window find_window(Display* display) {
    Window root_return, parent, *children = NULL, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        char* name = NULL;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (XFetchName(display, children[i], &name) && name != NULL) {
            if (strcmp(name, "Kestrova") == 0 && attributes.width == kWindowWidth) found = children[i];
            XFree(name);
        }
    }
    if (children != NULL) XFree(children);
    return found;
}

/* FNV-1a over the band's pixel bytes; *plain is set when every pixel is the first one's colour. */
static uint64_t band_hash(Display* display, Window window, int* plain) {
    XImage* image = XGetImage(display, window, kBandX, kBandY, kBandWidth, kBandHeight, AllPlanes, ZPixmap);
    *plain = 1;
    if (image == NULL) return 0;
    const int pixel_bytes = image->bits_per_pixel / 8;
    const int row_bytes = kBandWidth * pixel_bytes;
    const unsigned char* first = (const unsigned char*)image->data;
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < kBandHeight; ++y) {
        const unsigned char* row = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
        for (int i = 0; i < row_bytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
        for (int x = 0; x < row_bytes && *plain; x += pixel_bytes) {
            if (memcmp(row + x, first, (size_t)pixel_bytes) != 0) *plain = 0;
        }
    }
    XDestroyImage(image);
    return hash;
}

/* Waits until an X event is queued or timeout_ms has passed. */
static void wait_for_event(Display* display, double timeout_ms) {
    if (XPending(display) > 0) return;
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    struct timeval tv = {(time_t)(timeout_ms / 1e3), (suseconds_t)((long)(timeout_ms * 1e3) % 1000000)};
    select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &tv);
}

static void close_window(Display* display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

/* Waits up to 30 s for the program to end; kills it past that. Returns its exit status. */
static int wait_for_end(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return 128;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: first_paint PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_paint: cannot open display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "first_paint: the X server lacks the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    /* Top-level windows being mapped wake the loop. */
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("first_paint: fork");
        return 1;
    }
    if (pid == 0) {
        execl(argv[1], argv[1], (char*)NULL);
        perror("first_paint: exec");
        _exit(127);
    }

    Window window = 0;
    uint64_t last_hash = 0;
    int last_plain = 1;
    double last_change = 0;
    double painted = -1;
    int drawn = 0; /* drawing reported since the band was last read */
    while (now_ms() - start < kTimeoutMs) {
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "first_paint: the program ended before its greeting was drawn\n");
            return 1;
        }
        if (window == 0 && (window = find_window(display)) != 0) {
            XDamageCreate(display, window, XDamageReportNonEmpty);
            drawn = 1;
        }
        if (drawn) {
            drawn = 0;
            int plain;
            uint64_t hash = band_hash(display, window, &plain);
            if (hash != last_hash) {
                last_hash = hash;
                last_plain = plain;
                last_change = now_ms();
            }
        }
        if (window != 0 && !last_plain && now_ms() - last_change >= kSettleMs) {
            painted = last_change - start;
            break;
        }
        wait_for_event(display, kWakeMs);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                XDamageSubtract(display, ((XDamageNotifyEvent*)&event)->damage, None, None);
                drawn = 1;
            }
        }
    }
    if (painted < 0) {
        fprintf(stderr, "first_paint: no greeting drawn within %d ms\n", kTimeoutMs);
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        return 1;
    }

    close_window(display, window);
    int status = wait_for_end(pid);
    XCloseDisplay(display);
    if (status != 0) {
        fprintf(stderr, "first_paint: the program ended with status %d\n", status);
        return 1;
    }
    printf("%.0f\n", painted);
    return 0;
}
