/*
 * Turns the catalogue into a flat list of jobs and runs it on a pool of threads. Planning looks up
 * painters and synthesisers, so a missing one throws before a job has run, while drawing, encoding
 * and writing wait inside the closures. runJobs sorts by cost and lets the workers pull jobs until
 * none remain. Sheet and image jobs keep pointers into the registry, so it must outlive them.
 */
#include "tools/artgen/asset_plan.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "card_art/asset_list.h"
#include "card_art/card_sheets.h"
#include "tools/artgen/app_icon.h"
#include "tools/artgen/image_io.h"
#include "tools/artgen/render.h"
#include "tools/artgen/sheet_layout.h"
#include "tools/artgen/sounds.h"

namespace artgen {
namespace {

namespace cat = plenwick::art;

bool wanted(const std::string& name, const std::string& filter) { return matchesFilter(name, filter); }

const char* suffixOf(int scale) { return scale == 2 ? "@2x" : ""; }

void planSheets(const ArtRegistry& registry, const std::filesystem::path& outDir, const std::string& filter,
                std::vector<Job>& jobs) {
  for (const cat::SheetInfo& sheet : cat::imageSheets()) {
    // The filter sees the sheet's name, so its description and both pictures are taken or left
    // together; a missing painter goes unreported while its sheet is filtered out.
    if (!wanted(sheet.file, filter)) continue;
    const FramePainter* painter = registry.sheet(sheet.file);
    if (!painter) throw std::runtime_error("no painter for sheet " + sheet.file);
    const SheetLayout layout = layoutSheet(sheet);
    jobs.push_back(Job{cat::sheetDescriptionFile(sheet), 0.01,
                       [=](Fonts&) { writeBytes(outDir / cat::sheetDescriptionFile(sheet), sheetDescriptionJson(layout)); }});
    for (int scale : {1, 2}) {
      const std::string file = cat::sheetImageFile(sheet, suffixOf(scale));
      jobs.push_back(Job{file, 1.0 * layout.width * layout.height * scale * scale, [=](Fonts& fonts) {
                           Surface s = renderSheet(layout, *painter, scale, fonts);
                           writePng(s.get(), outDir / file);
                         }});
    }
  }
}

void planImages(const ArtRegistry& registry, const std::filesystem::path& outDir, const std::string& filter,
                std::vector<Job>& jobs) {
  for (const cat::ImageAsset& image : cat::otherImages()) {
    if (!wanted(image.name, filter)) continue;
    const ImagePainter* painter = registry.image(image.name);
    if (!painter) throw std::runtime_error("no painter for " + image.name);
    for (int scale : {1, 2}) {
      const std::string file = cat::imageFile(image, suffixOf(scale));
      // JPEG pictures are full-screen backgrounds with per-pixel texture: about twice the work.
      const double weight = image.format == cat::ImageFormat::Jpeg ? 2.0 : 1.0;
      // A 1920 x 1080 JPEG at scale 2 costs 2 x 1920 x 1080 x 4 = 16,588,800; a PNG of those
      // dimensions at scale 1 costs 2,073,600.
      jobs.push_back(Job{file, weight * image.width * image.height * scale * scale, [=](Fonts& fonts) {
                           Surface s = renderImage(*painter, image.width, image.height, scale, fonts);
                           if (image.format == cat::ImageFormat::Jpeg)
                             writeJpeg(s.get(), outDir / file, 90);
                           else
                             writePng(s.get(), outDir / file);
                         }});
    }
  }
}

void planSounds(const std::filesystem::path& outDir, const std::string& filter, std::vector<Job>& jobs) {
  for (const std::string& file : cat::soundFiles()) {
    if (!wanted(file, filter)) continue;
    const SoundSynth synth = soundSynth(file);
    if (!synth) throw std::runtime_error("no synthesiser for " + file);
    // The flat cost ranks a sound with a picture of about 447 x 447 pixels.
    jobs.push_back(Job{file, 2e5, [=](Fonts&) { writeBytes(outDir / file, encodeMp3(synth(), kSampleRate)); }});
  }
}

}  // namespace

std::vector<Job> planAssetJobs(const ArtRegistry& registry, const std::filesystem::path& outDir,
                               const std::string& filter) {
  std::vector<Job> jobs;
  planSheets(registry, outDir, filter, jobs);
  planImages(registry, outDir, filter, jobs);
  planSounds(outDir, filter, jobs);
  planAppIcons(outDir, filter, jobs);
  return jobs;
}

void runJobs(std::vector<Job> jobs, int threads) {
  // Equal costs keep their planning order. Starting with the largest makes it less likely that one
  // long job runs alone at the end.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
  std::atomic<std::size_t> next{0};
  std::mutex failMutex;
  std::exception_ptr failure;
  auto worker = [&] {
    // Each worker has its own Fonts, so jobs on different threads do not share one.
    Fonts fonts;
    // The atomic increment hands each index to one worker; an index past the end stops it.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i].run(fonts);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failMutex);
        // Later failures are dropped, and the worker goes on to its next job.
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  // Once all workers have joined, failure can be read without the lock.
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

bool matchesFilter(const std::string& name, const std::string& filter) {
  if (filter.empty()) return true;
  // "bg1,,bg2" gives the parts "bg1", "" and "bg2". A part may match anywhere, so "bg1" also takes
  // "images/bg10". Spaces are not trimmed.
  for (std::size_t at = 0; at <= filter.size();) {
    const std::size_t comma = std::min(filter.find(',', at), filter.size());
    const std::string part = filter.substr(at, comma - at);
    // An empty part would be found in every name, so it is skipped; a filter of just "," matches
    // nothing.
    if (!part.empty() && name.find(part) != std::string::npos) return true;
    at = comma + 1;
  }
  return false;
}

// hardware_concurrency may return 0 when the count is unknown.
int defaultThreadCount() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace artgen
