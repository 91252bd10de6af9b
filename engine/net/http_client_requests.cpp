// What the HTTP client does the same whichever transport carries its requests (libcurl on the
// desktop, the browser's fetch on the web): the requests prepared, the answers handed over, the
// request log's record.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/net/http_client.h"
#include "engine/net/http_request_record.h"

namespace eng {

namespace {

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string headerValue(const HttpRequest& r, std::string_view name) {
  for (const auto& [n, v] : r.headers) {
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
      return v;
    }
  }
  return "";
}

}  // namespace

RequestRecord requestRecord(const HttpRequest& r, bool rawBody) {
  RequestRecord rec{.method = r.method, .userAgent = headerValue(r, "User-Agent"), .bodyBytes = r.body.size()};
  // a GET has no form, and an uploaded file's bytes are no form fields
  if (r.method != "GET" && !rawBody) rec.fields = splitFormFields(r.body);
  return rec;
}

RequestId HttpClient::send(HttpRequest request, HttpCallback callback) {
  return start({.request = std::move(request), .callback = std::move(callback)});
}

RequestId HttpClient::download(HttpRequest request, const std::filesystem::path& folder,
                               const std::string& fileName, HttpCallback callback) {
  Prepared p{.request = std::move(request), .callback = std::move(callback)};
  if (isPlainName(fileName)) {
    p.target = folder / fileName;
  } else {
    p.failure = HttpFailure::request;
    p.error = "not a plain file name: " + fileName;
  }
  return start(std::move(p));
}

RequestId HttpClient::upload(HttpRequest request, const std::filesystem::path& file,
                             HttpCallback callback) {
  Prepared p{.request = std::move(request), .callback = std::move(callback), .rawBody = true};
  std::ifstream in(file, std::ios::binary);
  if (in) {
    p.request.body.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    p.failure = HttpFailure::file;
    p.error = "cannot read " + file.string();
  }
  return start(std::move(p));
}

void HttpClient::deliverOne() {
  Ready next = std::move(ready_.front());
  ready_.erase(ready_.begin());
  if (next.callback) next.callback(next.response);
}

int HttpClient::inFlight() const { return static_cast<int>(active_.size() + ready_.size()); }

}  // namespace eng
