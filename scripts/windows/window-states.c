/* What Wine waits for of a window manager, done for the private Xvfb of
 * wine-on-xvfb.sh, which has none: each top-level window that is shown is
 * marked as shown (ICCCM's WM_STATE, NormalState), and the mark is taken
 * away when the window is hidden again.
 *
 * Wine's X11 driver waits, each time it shows a window, for a window manager
 * to mark the window so; without one it gives up after two seconds, which
 * every window of every test then costs. Nothing else of a window manager is
 * done here: no frames, no placement, no focus, no stacking; windows stay
 * where and as Wine puts them.
 *
 *   window-states    (on $DISPLAY; prints "ready" once it sees every window
 *                     shown from then on, and runs until the display ends)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>

static Atom wm_state;

static void mark_shown(Display *display, Window window) {
    /* WM_STATE: the state (NormalState) and the icon window (none). */
    long state[2] = {NormalState, None};
    XChangeProperty(display, window, wm_state, wm_state, 32, PropModeReplace, (unsigned char *)state, 2);
}

static void mark_hidden(Display *display, Window window) {
    /* ICCCM: a window manager takes WM_STATE away from a withdrawn window. */
    XDeleteProperty(display, window, wm_state);
}

/* A window may be gone by the time its mark is set: not an error here. */
static int ignore_error(Display *display, XErrorEvent *error) {
    (void)display;
    (void)error;
    return 0;
}

int main(void) {
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window-states: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    wm_state = XInternAtom(display, "WM_STATE", False);
    Window root = DefaultRootWindow(display);
    /* Map and unmap events of the root window's children: the top-level
     * windows. */
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);

    /* Xlib ends the program when the display goes away. */
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            mark_shown(display, event.xmap.window);
        } else if (event.type == UnmapNotify && event.xunmap.event == root) {
            /* The real unmapping, or the notice of XWithdrawWindow. */
            mark_hidden(display, event.xunmap.window);
        }
        XFlush(display);
    }
}
