#pragma once
// Asynchronous HTTP requests on libcurl's multi interface (the browser's fetch in the web build),
// without threads of their own: answers are delivered only inside poll(), which the event thread
// calls once a frame.
// A callback therefore runs on the thread that calls poll(), never during send().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "engine/net/request_log.h"

namespace eng {

// The largest answer a request takes unless it names its own cap: past it the transfer is
// aborted, so a broken or hostile server cannot fill the memory or stall a frame with one.
inline constexpr std::size_t kDefaultMaxAnswerBytes = 16u << 20;

struct HttpRequest {
  std::string method = "POST";  // "GET", "POST" or any other verb sent with the body
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  // the most bytes of answer body taken in (or written by a download); more fails as tooLarge
  std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
};

enum class HttpFailure {
  none,      // an answer came (whatever its status)
  timeout,   // no connection or no whole answer within the limits
  connect,   // nothing listening, host unknown, connection refused or reset
  file,      // the upload could not be read or the download could not be written
  request,   // the request itself is unusable (a bad URL, an unsupported scheme)
  tooLarge,  // the answer was longer than the request's maxAnswerBytes; the transfer was cut
  other,
};

// An answer that came, whatever its status.
struct HttpAnswer {
  long status = 0;             // the HTTP status
  std::string body;            // the answer (empty for a download that was saved)
  std::filesystem::path file;  // a download's saved file; empty when nothing was saved (not a 2xx)
};

// Why no answer came; `none` (and no text) in the error() of an answer.
struct HttpError {
  HttpFailure failure = HttpFailure::none;
  std::string text;  // for logs
};

using HttpResult = plenwick::Result<HttpAnswer, HttpError>;
using HttpCallback = std::function<void(const HttpResult&)>;
using RequestId = std::uint64_t;

class HttpClient {
 public:
  HttpClient();
  // Cancels whatever is still in flight; no callback runs.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; its callback runs in a later poll().
  RequestId send(HttpRequest request, HttpCallback callback);
  // Saves a 2xx answer as folder/fileName (written beside it first, then renamed, so a cut
  // transfer never leaves a partial file under that name). fileName must be a plain name.
  RequestId download(HttpRequest request, const std::filesystem::path& folder,
                     const std::string& fileName, HttpCallback callback);
  // Sends the bytes of file as the request body.
  RequestId upload(HttpRequest request, const std::filesystem::path& file, HttpCallback callback);

  // A cancelled request never calls back. Unknown or finished ids are ignored.
  void cancel(RequestId id);
  void cancelAll();

  // Advances every transfer without blocking and runs the callbacks of the finished ones.
  void poll();
  // Sleeps until a transfer has something to do or maxMs have passed (for a settling loop).
  void waitForActivity(int maxMs);
  // Requests started and not yet called back.
  int inFlight() const;
  // Every request started in this client's life, in order.
  const std::vector<RequestRecord>& requestLog() const { return log_; }

  struct Transfer;  // one request's curl handle and buffers (opaque)

 private:
  struct Ready {
    RequestId id;
    HttpCallback callback;
    HttpResult response;
  };
  // A request as the caller gave it, before its transport takes it. A failure found already (an
  // unreadable upload, a bad file name) is answered in the next poll without a transfer.
  struct Prepared {
    HttpRequest request;
    HttpCallback callback;
    std::filesystem::path target;  // a download's file; empty otherwise
    bool rawBody = false;          // an uploaded file: no form fields to log
    HttpFailure failure = HttpFailure::none;
    std::string error;
  };
  // Numbers and logs the request and hands it to the transport (each transport's own).
  RequestId start(Prepared prepared);
  void finish(Transfer& transfer, int curlCode);
  void deliverOne();

  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::vector<std::unique_ptr<Transfer>> active_;
  // finished transfers whose callbacks have not run yet, oldest first
  std::vector<Ready> ready_;
  std::vector<RequestRecord> log_;
  bool polling_ = false;

  // The web build's fetch hands its answers in here (http_client_web.cpp).
  friend struct FetchArrival;
  void answerArrived(RequestId id, int status, std::string body, int kind, const std::string& why);
};

}  // namespace eng
