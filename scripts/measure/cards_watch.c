/* Watches a window from outside, as a person would: grabs its pixels over and over and prints
 * the wall-clock time (ms since the epoch) of the first grab that shows card faces, that is at
 * least MIN_PIXELS pixels of a card face's near-white paper. Used by scripts/measure-desktop.
 * Usage: cards_watch WINDOW_ID TIMEOUT_MS [DUMP_DIR]
 * With DUMP_DIR every grab is also written there as "<ms>.ppm" (to see what was judged). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* A card face's paper: every channel at least this bright and the channels close together. */
enum { kPaperMin = 225, kPaperSpread = 24 };
/* Card faces at the plain size show several thousand paper pixels each (a placed pile shows a
 * whole face); the menu, the intro and a pile of backs show a few hundred. */
enum { kMinPaperPixels = 3000 };

static const struct timespec kPause = {0, 4 * 1000 * 1000};

static double wallMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int isPaper(unsigned long px, const XImage* img) {
  unsigned r = (px & img->red_mask) >> 16, g = (px & img->green_mask) >> 8, b = px & img->blue_mask;
  unsigned lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
  unsigned hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
  return lo >= kPaperMin && hi - lo <= kPaperSpread;
}

static void dump(const char* dir, double ms, const XImage* img) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%.0f.ppm", dir, ms);
  FILE* f = fopen(path, "wb");
  if (!f) return;
  fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      unsigned long px = XGetPixel((XImage*)img, x, y);
      unsigned char rgb[3] = {(px >> 16) & 255, (px >> 8) & 255, px & 255};
      fwrite(rgb, 1, 3, f);
    }
  fclose(f);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: cards_watch WINDOW_ID TIMEOUT_MS [DUMP_DIR]\n");
    return 2;
  }
  Window win = (Window)strtoul(argv[1], NULL, 0);
  double end = wallMs() + atof(argv[2]);
  const char* dumpDir = argc > 3 ? argv[3] : NULL;
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 2;
  while (wallMs() < end) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, win, &a)) return 2;
    /* the grab shows what was presented before it began */
    double ms = wallMs();
    XImage* img = XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) continue;
    long paper = 0;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) paper += isPaper(XGetPixel(img, x, y), img);
    if (dumpDir) {
      dump(dumpDir, ms, img);
      fprintf(stderr, "%.1f %ld\n", ms, paper);
    }
    XDestroyImage(img);
    if (paper >= kMinPaperPixels) {
      printf("%.1f\n", ms);
      return 0;
    }
    /* a grab copies the whole window in the X server: a short pause leaves the game its share */
    nanosleep(&kPause, NULL);
  }
  printf("-1\n");
  return 1;
}
