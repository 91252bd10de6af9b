/* Watches a window from outside through the X server's DAMAGE extension and prints how many
 * pixels of it were drawn anew (the sum of the damaged rectangles' areas, as the program under
 * watch presented them) and in how many rectangles, over DURATION_MS. Any program's window can
 * be watched: it is how scripts/measure-desktop compares the pixels a drag redraws with the
 * peers'. Usage: damage_watch WINDOW_ID DURATION_MS   (prints "PIXELS RECTANGLES") */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double wallMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: damage_watch WINDOW_ID DURATION_MS\n");
    return 2;
  }
  Window win = (Window)strtoul(argv[1], NULL, 0);
  double end = wallMs() + atof(argv[2]);
  Display* dpy = XOpenDisplay(NULL);
  int eventBase, errorBase;
  if (!dpy || !XDamageQueryExtension(dpy, &eventBase, &errorBase)) return 2;
  /* every drawing request's rectangle, not only the first since the last look */
  XDamageCreate(dpy, win, XDamageReportRawRectangles);
  XFlush(dpy);
  double pixels = 0;
  long rects = 0;
  struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
  for (double now = wallMs(); now < end; now = wallMs()) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type != eventBase + XDamageNotify) continue;
      const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
      pixels += (double)d->area.width * d->area.height;
      ++rects;
    }
    poll(&fd, 1, (int)(end - now) + 1);
  }
  printf("%.0f %ld\n", pixels, rects);
  return 0;
}
