/*
 * Builds the POST requests, sends them and reduces each result to a text or nothing. formBody and
 * urlEncode prepare the body, serviceRequest wraps it, and sendServiceRequest passes the result
 * through answerText before the caller sees it. formBody does not encode, so a value that may hold
 * "&" or "=" has to go through urlEncode first.
 */
#include "modules/online/service_request.h"

#include "base/failure_log.h"

namespace plenwick::online {

std::string formBody(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += name + '=' + value;
  }
  return body;
}

std::string urlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Spelled-out ranges keep the test to ASCII, whatever the locale.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else if (c == '\n') {
      out += "%0D%0A";
    } else {
      out += '%';
      // The high four bits come first: byte 0xC3 gives 12 and 3, so "%C3".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

eng::HttpRequest serviceRequest(const std::string& host, const std::string& path, const std::string& userAgent,
                                std::string body, std::size_t maxAnswerBytes) {
  eng::HttpRequest request;
  request.maxAnswerBytes = maxAnswerBytes;
  request.method = "POST";
  request.url = host + path;
  request.headers = {{"User-Agent", userAgent},
                     {"Content-Type", "application/x-www-form-urlencoded"},
                     {"Accept-Language", "en-US"}};
  request.body = std::move(body);
  return request;
}

std::optional<std::string> answerText(const eng::HttpResult& response, const std::string& where) {
  if (!response.ok()) {
    logFailure(where, "request failed: " + response.error().text);
    return std::nullopt;
  }
  const eng::HttpAnswer& answer = response.value();
  if (answer.status < 200 || answer.status > 299) {
    logFailure(where, "answered with status " + std::to_string(answer.status));
    return std::nullopt;
  }
  // An empty body with a 2xx status is still an answer, distinct from the nothing of a failure.
  return answer.body;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t digits = text.size() - start;
  // Eighteen digits stay below 10^18, which fits in 64 bits, so the loop cannot overflow. An empty
  // text or a lone "-" has no digits and gives nothing.
  if (digits == 0 || digits > 18) return std::nullopt;
  std::int64_t n = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    // Spaces and line ends are refused too: "12\n" is no number, while "-12" builds 1, then 12,
    // and is negated at the end.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return start ? -n : n;
}

void sendServiceRequest(eng::HttpClient* http, eng::HttpRequest request,
                        std::function<void(const std::optional<std::string>&)> onAnswer) {
  if (!http) return;
  // Copied before the request is moved away, since the log needs the address when the answer
  // arrives.
  std::string where = request.url;
  http->send(std::move(request),
             [where, onAnswer = std::move(onAnswer)](const eng::HttpResult& r) { onAnswer(answerText(r, where)); });
}

}  // namespace plenwick::online
