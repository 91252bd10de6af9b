#pragma once
// The work of one generator run: one job per output file, run on every core.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/fonts.h"

namespace artgen {

struct Job {
  std::string output;  // file name relative to the asset folder
  double cost = 1;     // a rough measure, so the largest jobs start first
  std::function<void(Fonts&)> run;
};

// Jobs that write every sheet (both pictures and the description), every other picture at both
// resolutions, every sound and the app icons into outDir. Only names containing `filter` when it is not empty.
// Throws when a catalogue name has no painter.
std::vector<Job> planAssetJobs(const ArtRegistry& registry, const std::filesystem::path& outDir,
                               const std::string& filter);

// True when the filter is empty or the name contains one of its comma-separated parts.
bool matchesFilter(const std::string& name, const std::string& filter);

// Runs the jobs on `threads` workers, largest first. Rethrows the first failure once all are done.
void runJobs(std::vector<Job> jobs, int threads);

// Worker count: the machine's cores, at least one.
int defaultThreadCount();

}  // namespace artgen
