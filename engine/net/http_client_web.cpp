// The HTTP client of the web build, on the browser's fetch. The browser answers on its event
// loop, between frames; an answer waits in the client until poll() delivers it on the event
// thread, as the libcurl client's do.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "engine/net/http_client.h"
#include "engine/net/http_request_record.h"

namespace eng {

// One request the browser is working on. It holds no open file, as the libcurl client's does for a
// download: the bytes come whole and answerArrived() saves them.
struct HttpClient::Transfer {
  RequestId id = 0;
  HttpRequest request;
  HttpCallback callback;
  std::filesystem::path target;  // a download's file; empty otherwise
};

namespace {

// Failure kinds as the page's script reports them.
constexpr int kFetchAnswered = 0, kFetchTimeout = 1, kFetchConnect = 2, kFetchRequest = 3;

// The clients alive, by number: an answer that arrives after its client is gone is dropped.
std::map<int, HttpClient*>& liveClients() {
  // Made on first use, so a client built during start-up of the program finds the map ready.
  static std::map<int, HttpClient*> clients;
  return clients;
}
// Only counts up, so a late answer for a destroyed client can't match a newer one.
int nextClientNumber = 1;

// clang-format off
EM_JS(void, plenwick_fetch_start, (int client, double id, const char* method, const char* url, const char* headers,
                                   const char* body, int bodyLength, int timeoutMs), {
  const aborts = (Module.plenwickFetchAborts = Module.plenwickFetchAborts || new Map());
  const key = client + ":" + id;
  const control = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; control.abort(); }, timeoutMs);
  aborts.set(key, control);
  const init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), signal: control.signal};
  if (init.method !== "GET") init.body = HEAPU8.slice(body, body + bodyLength);
  const done = (status, bytes, kind, why) => {
    clearTimeout(timer);
    if (!aborts.delete(key)) return;  // cancelled meanwhile
    const size = bytes ? bytes.length : 0;
    const at = _malloc(size + 1);
    if (size) HEAPU8.set(bytes, at);
    const whyAt = stringToNewUTF8(why);
    _plenwick_fetch_done(client, id, status, at, size, kind, whyAt);
    _free(at);
    _free(whyAt);
  };
  let target;
  try { target = new URL(UTF8ToString(url)); } catch (e) { target = null; }
  if (!target || (target.protocol !== "http:" && target.protocol !== "https:")) {
    // Put off by a timer: start() adds the request to active_ only after this function returns,
    // and answerArrived() drops an answer whose id isn't there yet.
    setTimeout(() => done(0, null, 3, "not an http(s) address: " + UTF8ToString(url)), 0);
    return;
  }
  fetch(target, init)
    .then((answer) => answer.arrayBuffer().then((b) => done(answer.status, new Uint8Array(b), 0, "")))
    .catch((e) => done(0, null, timedOut ? 1 : 2, timedOut ? "timed out" : String(e)));
});

// Takes the key out of the map as well as aborting. The abort makes the fetch fail later, and
// done() then finds no key and reports nothing. Keys join client number and request id, such as
// 1:7, since ids start again with every client.
EM_JS(void, plenwick_fetch_cancel, (int client, double id), {
  const aborts = Module.plenwickFetchAborts;
  const key = client + ":" + id;
  if (aborts && aborts.has(key)) { aborts.get(key).abort(); aborts.delete(key); }
});
// clang-format on

HttpFailure failureOf(int kind) {
  // The kinds must match the numbers that plenwick_fetch_start passes to done(). A failed save
  // isn't among them; saveDownload() reports that one.
  switch (kind) {
    case kFetchAnswered: return HttpFailure::none;
    case kFetchTimeout: return HttpFailure::timeout;
    case kFetchConnect: return HttpFailure::connect;
    case kFetchRequest: return HttpFailure::request;
    default: return HttpFailure::other;
  }
}

std::string jsonText(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') out += {'\\', static_cast<char>(c)};
    else if (c < 0x20) out += "\\u00" + std::string{"0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 15]};
    else out += static_cast<char>(c);
  }
  return out + "\"";
}

// The request's headers as a JSON object for the page's fetch. The browser sets User-Agent,
// Host and the like itself and refuses them from a page.
std::string headersJson(const HttpRequest& r) {
  std::string out = "{";
  for (const auto& [name, value] : r.headers) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "user-agent" || lower == "host" || lower == "content-length" || lower == "expect") continue;
    if (out.size() > 1) out += ",";
    out += jsonText(name) + ":" + jsonText(value);
  }
  return out + "}";
}

// scheme://host[:port]/path?query: the parts the request log keeps.
RequestRecord recordOf(const HttpRequest& r, bool rawBody) {
  RequestRecord rec = requestRecord(r, rawBody);
  const std::size_t scheme = r.url.find("://");
  if (scheme == std::string::npos) return rec;
  const std::size_t hostAt = scheme + 3;
  // find_first_of() gives npos when there is no path, and min() turns that into the end of the
  // URL. A URL with h:8080 after the scheme, then /a?x=1, gives host h, port 8080 and path /a.
  const std::size_t pathAt = std::min(r.url.find_first_of("/?#", hostAt), r.url.size());
  std::string hostPort = r.url.substr(hostAt, pathAt - hostAt);
  rec.port = r.url.compare(0, scheme, "https") == 0 ? 443 : 80;
  // A colon counts as a port's only if no bracket closes after it: [::1] keeps its colons, while
  // [::1]:80 is cut to [::1] and port 80.
  if (const std::size_t colon = hostPort.rfind(':'); colon != std::string::npos && hostPort.find(']', colon) == std::string::npos) {
    rec.port = std::atoi(hostPort.c_str() + colon + 1);
    hostPort.resize(colon);
  }
  rec.host = hostPort;
  const std::size_t queryAt = std::min(r.url.find_first_of("?#", pathAt), r.url.size());
  rec.path = pathAt < queryAt ? r.url.substr(pathAt, queryAt - pathAt) : "/";
  return rec;
}

}  // namespace

HttpClient::HttpClient() {
  const int number = nextClientNumber++;
  liveClients()[number] = this;
  // This build has no curl handle, so multi_ carries the client's number in the pointer's place;
  // it must not be dereferenced.
  multi_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(number));
}

HttpClient::~HttpClient() {
  // Needs the number still in multi_ to abort the fetches. With the map entry gone afterwards,
  // deliver() ignores whatever comes late.
  cancelAll();
  liveClients().erase(static_cast<int>(reinterpret_cast<std::intptr_t>(multi_)));
}

RequestId HttpClient::start(Prepared p) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  log_.push_back(recordOf(p.request, p.rawBody));
  const RequestId id = t->id;
  if (p.failure != HttpFailure::none) {
    ready_.push_back({id, std::move(p.callback), HttpResult::failure({p.failure, std::move(p.error)})});
    return id;
  }
  t->request = std::move(p.request);
  t->callback = std::move(p.callback);
  t->target = std::move(p.target);
  const HttpRequest& r = t->request;
  // The script copies the headers and the body before it returns, so the temporary JSON text need
  // only live for this call. The id travels as a double, exact up to 2 to the power of 53.
  plenwick_fetch_start(static_cast<int>(reinterpret_cast<std::intptr_t>(multi_)), static_cast<double>(id),
                       r.method.c_str(), r.url.c_str(), headersJson(r).c_str(), r.body.data(),
                       static_cast<int>(r.body.size()), static_cast<int>(r.totalTimeoutMs));
  active_.push_back(std::move(t));
  return id;
}

// A download is written beside its name first, then renamed, so a cut write never leaves a
// partial file under that name.
static HttpResult saveDownload(const std::filesystem::path& target, const std::string& bytes, HttpAnswer answer) {
  const std::filesystem::path part = target.string() + ".part";
  bool written = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  if (written) std::filesystem::rename(part, target, ec);
  // ec is reused by remove(), so the message tells the two cases apart by written: a failed rename
  // names the target, a failed write the .part file.
  if (!written || ec) {
    std::filesystem::remove(part, ec);
    return HttpResult::failure({HttpFailure::file, "cannot write " + (written ? target : part).string()});
  }
  answer.file = target;
  return HttpResult::success(std::move(answer));
}

void HttpClient::poll() {
  if (polling_) return;  // a callback that polls again would deliver out of order
  polling_ = true;
  while (!ready_.empty()) deliverOne();
  polling_ = false;
}

// Returns at once; the answers come on the browser's event loop, so a caller has to give way to
// it.
void HttpClient::waitForActivity(int) {}

void HttpClient::cancel(RequestId id) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->id == id; });
  if (it != active_.end()) {
    plenwick_fetch_cancel(static_cast<int>(reinterpret_cast<std::intptr_t>(multi_)), static_cast<double>(id));
    active_.erase(it);
  }
  std::erase_if(ready_, [&](const Ready& r) { return r.id == id; });
}

// Goes through cancel() to abort each fetch. cancel() erases the front entry, so the loop ends.
void HttpClient::cancelAll() {
  while (!active_.empty()) cancel(active_.front()->id);
  ready_.clear();
}

// The page's script hands over an answer: it waits with the client until the next poll().
struct FetchArrival {
  // Called from the page, not from poll(), so no callback may run here. The bytes are copied into
  // a string because the page frees its buffer as soon as this returns.
  static void deliver(int client, double idNumber, int status, const char* bytes, int size, int kind, const char* why) {
    auto found = liveClients().find(client);
    if (found == liveClients().end()) return;
    found->second->answerArrived(static_cast<RequestId>(idNumber), status, std::string(bytes, size), kind, why);
  }
};

void HttpClient::answerArrived(RequestId id, int status, std::string body, int kind, const std::string& why) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->id == id; });
  if (it == active_.end()) return;
  std::unique_ptr<Transfer> t = std::move(*it);
  active_.erase(it);
  const HttpFailure failure = failureOf(kind);
  // A 404 to a download isn't saved: it succeeds with its status, and both body and file stay
  // empty.
  const bool saving = !t->target.empty() && status >= 200 && status < 300;
  HttpAnswer answer{.status = status};
  if (t->target.empty()) answer.body = std::move(body);
  HttpResult r = failure != HttpFailure::none ? HttpResult::failure({failure, why})
                 : saving                     ? saveDownload(t->target, body, std::move(answer))
                                              : HttpResult::success(std::move(answer));
  ready_.push_back({t->id, std::move(t->callback), std::move(r)});
}

}  // namespace eng

// The C name and the export let the script call this as _plenwick_fetch_done.
extern "C" EMSCRIPTEN_KEEPALIVE void plenwick_fetch_done(int client, double id, int status, const char* bytes, int size,
                                                         int kind, const char* why) {
  eng::FetchArrival::deliver(client, id, status, bytes, size, kind, why);
}
