/* Preloaded into the game by scripts/measure-desktop: notes the wall-clock time of the first
 * presented frame and counts the presents, in the file named by PLENWICK_PROBE_FILE. It changes
 * nothing the game does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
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
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "first_present_ms %.1f\npresents %lld\n", firstMs, presents);
  fclose(f);
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (firstMs < 0) firstMs = wallMs();
  ++presents;
  /* at the first present and then at most once a second, so the probe costs next to nothing */
  static double lastNote = -1;
  double now = wallMs();
  if (presents == 1 || now - lastNote >= 1000) {
    note();
    lastNote = now;
  }
}

__attribute__((destructor)) static void noteAtExit(void) { note(); }
