/* Preloaded into the game by scripts/measure-desktop: notes the wall-clock time of the first
 * presented frame and counts the presents (whole ones through the renderer, those of a few
 * boxes of the window's own pixels, and OpenGL's copies of part of its back buffer), in the
 * file named by PLENWICK_PROBE_FILE, replaced whole at each present (a reader never sees it
 * half written); and appends the wall-clock time of every present, in ms, a line each, to that
 * name with ".times" added. It changes nothing the game does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long presents;
static double firstMs = -1;

static double wallMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void note(void) {
  const char* path = getenv("PLENWICK_PROBE_FILE");
  if (!path) return;
  char part[4096];
  snprintf(part, sizeof part, "%s.part", path);
  FILE* f = fopen(part, "w");
  if (!f) return;
  fprintf(f, "first_present_ms %.1f\npresents %lld\n", firstMs, presents);
  fclose(f);
  rename(part, path);
}

static void noteTime(double ms) {
  static FILE* times;
  if (!times) {
    const char* path = getenv("PLENWICK_PROBE_FILE");
    if (!path) return;
    char name[4096];
    snprintf(name, sizeof name, "%s.times", path);
    times = fopen(name, "a");
    if (!times) return;
  }
  fprintf(times, "%.3f\n", ms);
  fflush(times);
}

static void presented(void);

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  presented();
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static int (*real)(void*, const void*, int);
  if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int result = real(window, rects, count);
  if (result == 0) presented();
  return result;
}

/* The game asks SDL for glXCopySubBufferMESA and presents through it: it gets one that counts. */
typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer realCopy;
static void countedCopy(void* display, unsigned long drawable, int x, int y, int w, int h) {
  realCopy(display, drawable, x, y, w, h);
  presented();
}

void* SDL_GL_GetProcAddress(const char* name) {
  static void* (*real)(const char*);
  if (!real) real = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
  void* f = real(name);
  if (f && strcmp(name, "glXCopySubBufferMESA") == 0) {
    realCopy = (CopySubBuffer)f;
    return (void*)countedCopy;
  }
  return f;
}

static void presented(void) {
  const double now = wallMs();
  if (firstMs < 0) firstMs = now;
  ++presents;
  noteTime(now);
  /* at every present, so the count can be read at any moment (a few microseconds a frame) */
  note();
}

__attribute__((destructor)) static void noteAtExit(void) { note(); }
