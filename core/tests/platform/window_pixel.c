/* Prints the colour of one point of an X11 window as "R G B" (0-255), for a test to see what the
   window shows. Usage: window_pixel WINDOW_ID X Y */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The 8-bit value of the channel that `mask` selects in a pixel. */
static unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    unsigned long value = (pixel & mask) >> shift;
    unsigned long top = mask >> shift;
    return (unsigned)(value * 255UL / top);
}

static int quiet_errors(Display* display, XErrorEvent* event) {
    (void)display;
    (void)event;
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: window_pixel WINDOW_ID X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    /* A window that is unmapped or gone makes XGetImage fail; that is an answer, not a crash. */
    XSetErrorHandler(quiet_errors);
    Window window = (Window)strtoul(argv[1], NULL, 0);
    XImage* image = XGetImage(display, window, atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "cannot read the window at %s,%s\n", argv[2], argv[3]);
        XCloseDisplay(display);
        return 1;
    }
    unsigned long pixel = XGetPixel(image, 0, 0);
    printf("%u %u %u\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
           channel(pixel, image->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
