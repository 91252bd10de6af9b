/*
 * Carries requests over libcurl's multi interface without blocking the thread that polls. start()
 * logs a request, opens the .part file of a download, fills an easy handle through configure() and
 * keeps the Transfer in active_. poll() lets curl move data, which comes in through
 * collectAnswer(), then turns finished transfers into results and queues them in ready_; callbacks
 * run from that queue last. A failure found before the transfer begins takes the same queue, so it
 * too reaches the caller through poll(). The members have no lock, so one client's calls belong on
 * one thread.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/net/http_request_record.h"

namespace eng {

// Must stay at one address while curl runs: configure() gives curl pointers to this object, to its
// error buffer and to the bytes of request.body. That is why active_ holds it by unique_ptr and
// not by value.
struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpCallback callback;
  std::string answer;
  std::size_t received = 0;  // body bytes so far, kept or written
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
  // download
  std::filesystem::path target, partFile;
  std::ofstream out;
  bool writeFailed = false;
  bool rawBody = false;  // an uploaded file: no form fields to log
  // a failure found before the transfer could start
  HttpFailure startFailure = HttpFailure::none;
  std::string startError;

  ~Transfer() {
    // poll() and cancel() take the handle out of the multi handle before they get here. The header
    // list goes second because the easy handle points to it.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (out.is_open()) out.close();
    // Still set unless outcomeOf() renamed the file, so a failed, cancelled or non-2xx download
    // takes its .part file with it. The error code keeps remove() from throwing out of a
    // destructor.
    if (!partFile.empty()) {
      std::error_code ec;
      std::filesystem::remove(partFile, ec);
    }
  }
};

namespace {

CURLM* asMulti(void* m) { return static_cast<CURLM*>(m); }

size_t collectAnswer(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  size_t bytes = size * count;
  t->received += bytes;
  // With a cap of 1000, pieces of 600 and 400 bytes pass; one more byte makes 1001 and stops the
  // transfer before that piece is stored.
  if (t->received > t->request.maxAnswerBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  if (!t->partFile.empty()) {
    t->out.write(data, static_cast<std::streamsize>(bytes));
    if (!t->out) {
      t->writeFailed = true;
      return 0;  // makes curl stop with a write error
    }
  } else {
    t->answer.append(data, bytes);
  }
  return bytes;
}

HttpFailure failureOf(CURLcode code, const HttpClient::Transfer& t) {
  // Has to come first: a cut made by collectAnswer() reaches here as CURLE_WRITE_ERROR, which the
  // switch would call other.
  if (t.tooLarge) return HttpFailure::tooLarge;
  switch (code) {
    case CURLE_OK: return HttpFailure::none;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return HttpFailure::connect;
    case CURLE_WRITE_ERROR: return t.writeFailed ? HttpFailure::file : HttpFailure::other;
    // curl's own check of the size stopped the transfer, so tooLarge may not be set.
    case CURLE_FILESIZE_EXCEEDED: return HttpFailure::tooLarge;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::request;
    default: return HttpFailure::other;
  }
}

// What a finished transfer hands its caller: the answer (a download renamed into place), or why
// there is none.
HttpResult outcomeOf(HttpClient::Transfer& t, CURLcode code) {
  const HttpFailure failure = failureOf(code, t);
  if (failure == HttpFailure::tooLarge)
    return HttpResult::failure(
        {failure, "the answer is longer than " + std::to_string(t.request.maxAnswerBytes) + " bytes"});
  if (failure != HttpFailure::none)
    return HttpResult::failure({failure, t.error[0] ? t.error : curl_easy_strerror(code)});
  HttpAnswer answer;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &answer.status);
  // A download answered with, say, 404 matches neither branch: it succeeds with that status, no
  // body and no file, and ~Transfer removes what was written.
  if (t.partFile.empty()) {
    answer.body = std::move(t.answer);
  } else if (answer.status >= 200 && answer.status < 300) {
    std::error_code ec;
    std::filesystem::rename(t.partFile, t.target, ec);
    if (ec) return HttpResult::failure({HttpFailure::file, ec.message()});
    answer.file = t.target;
    // The .part name is given up here, so ~Transfer leaves that path alone.
    t.partFile.clear();
  }
  return HttpResult::success(std::move(answer));
}

// The record with the host, port and path as libcurl reads them from the URL.
RequestRecord recordOf(const HttpRequest& r, bool rawBody) {
  RequestRecord rec = requestRecord(r, rawBody);
  if (CURLU* u = curl_url()) {
    // A URL curl can't parse is still logged, with host and path empty and port 0.
    if (curl_url_set(u, CURLUPART_URL, r.url.c_str(), 0) == CURLUE_OK) {
      char* part = nullptr;
      if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) rec.host = part;
      curl_free(part);
      part = nullptr;
      // The flag supplies the scheme's port when the URL names none, such as 443 for https.
      if (curl_url_get(u, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        rec.port = std::atoi(part);
      }
      curl_free(part);
      part = nullptr;
      if (curl_url_get(u, CURLUPART_PATH, &part, 0) == CURLUE_OK) rec.path = part;
      curl_free(part);
    }
    curl_url_cleanup(u);
  }
  return rec;
}

void configure(HttpClient::Transfer& t) {
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // file: and ftp: URLs end as CURLE_UNSUPPORTED_PROTOCOL, which failureOf() reports as request.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  // an announced length past the cap is refused before any of the body comes
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxAnswerBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectAnswer);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (r.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    // curl keeps this pointer and doesn't copy the body, so it must point into the Transfer. The
    // size is passed separately, which lets a body hold NUL bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  for (const auto& [name, value] : r.headers) {
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  // no "Expect: 100-continue" round trip before larger bodies
  t.headers = curl_slist_append(t.headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

}  // namespace

HttpClient::HttpClient() {
  // curl_global_init() is for the whole process, so further clients share the one call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  cancelAll();
  curl_multi_cleanup(asMulti(multi_));
}

RequestId HttpClient::start(Prepared p) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  // Logged before p.request is moved away, and before the checks below, so failed starts are in
  // the log too.
  log_.push_back(recordOf(p.request, p.rawBody));
  t->request = std::move(p.request);
  t->callback = std::move(p.callback);
  t->rawBody = p.rawBody;
  t->startFailure = p.failure;
  t->startError = std::move(p.error);
  if (t->startFailure == HttpFailure::none && !p.target.empty()) {
    t->target = p.target;
    t->partFile = p.target.string() + ".part";
    t->out.open(t->partFile, std::ios::binary | std::ios::trunc);
    if (!t->out) {
      // Keeps ~Transfer from deleting a path this transfer could not open.
      t->partFile.clear();
      t->startFailure = HttpFailure::file;
      t->startError = "cannot write in " + p.target.parent_path().string();
    }
  }
  if (t->startFailure == HttpFailure::none) {
    t->easy = curl_easy_init();
    configure(*t);
    if (curl_multi_add_handle(asMulti(multi_), t->easy) != CURLM_OK) {
      t->startFailure = HttpFailure::other;
      t->startError = "cannot start the transfer";
    }
  }
  RequestId id = t->id;
  if (t->startFailure != HttpFailure::none) {
    ready_.push_back({id, std::move(t->callback), HttpResult::failure({t->startFailure, t->startError})});
    return id;  // the transfer is dropped; its answer waits for the next poll
  }
  active_.push_back(std::move(t));
  return id;
}

void HttpClient::finish(Transfer& t, int curlCode) {
  // Closing writes out the buffered bytes; outcomeOf() may rename the file next.
  if (!t.partFile.empty()) t.out.close();
  ready_.push_back({t.id, std::move(t.callback), outcomeOf(t, static_cast<CURLcode>(curlCode))});
}

void HttpClient::poll() {
  if (polling_) return;  // a callback that polls again would deliver out of order
  polling_ = true;
  // Clears polling_ on every way out, including a callback that throws.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{polling_};
  int running = 0;
  curl_multi_perform(asMulti(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == active_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(*it);
    active_.erase(it);
    curl_multi_remove_handle(asMulti(multi_), t->easy);
    finish(*t, msg->data.result);
  }
  // one at a time: a callback may start or cancel requests, or throw and leave the rest queued
  while (!ready_.empty()) deliverOne();
}

void HttpClient::waitForActivity(int maxMs) {
  if (!ready_.empty()) return;
  curl_multi_poll(asMulti(multi_), nullptr, 0, maxMs, nullptr);
}

void HttpClient::cancel(RequestId id) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->id == id; });
  if (it != active_.end()) {
    // Must precede the erase, which runs ~Transfer and cleans up the easy handle.
    curl_multi_remove_handle(asMulti(multi_), (*it)->easy);
    active_.erase(it);
  }
  // an answer already in but not delivered yet is dropped as well
  std::erase_if(ready_, [&](const Ready& r) { return r.id == id; });
}

void HttpClient::cancelAll() {
  for (auto& t : active_) curl_multi_remove_handle(asMulti(multi_), t->easy);
  active_.clear();
  ready_.clear();
}

}  // namespace eng
