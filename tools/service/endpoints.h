#pragma once
// The game service's endpoints as plain functions of a request body, apart from HTTP: the
// identity gateway and install registry of the main host and the collection sync host.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "tools/service/service_store.h"

namespace service {

class FormFields;

// The request digest's words, shared with the app's build.
struct DigestKeys {
  std::string p1, p2, p3;
};

// HMAC-MD5 keyed with p3 + v over p1 + v + p2 + v + deviceId, as lower-case hex.
std::string enhashdid(const DigestKeys& keys, std::string_view v, std::string_view deviceId);

struct Answer {
  int status = 200;
  std::string body;
  std::string reason;  // why a request was refused or failed, for the log line; never sent
  std::string contentType = "text/plain; charset=utf-8";
};

// A storage fault's answer: never a number, so the app cannot read it as one about its id.
inline Answer storeFault(std::string why) { return {503, "error", std::move(why)}; }
inline Answer badRequest(std::string why) { return {400, "error", std::move(why)}; }

// Where an endpoint's answer goes: called once, on any thread, before the endpoint returns or
// after (when the store answers), so a request waiting for its store holds no thread.
using Reply = std::function<void(Answer)>;
// Waits for the answer that ask gives its Reply.
Answer waitForAnswer(const std::function<void(Reply)>& ask);

inline constexpr const char* gatewayPath = "/solitaire/gateway.php";
inline constexpr const char* registryPath = "/global_users_gateway.php";
inline constexpr const char* syncPath = "/solitaire/sync.php";

class GameService {
 public:
  GameService(ServiceStore& store, DigestKeys keys);

  void gateway(std::string_view body, Reply reply);
  void registry(std::string_view body, Reply reply);
  void sync(std::string_view body, Reply reply);
  // The same, waited for (callers in the process: tests, fuzzing).
  Answer gateway(std::string_view body);
  Answer registry(std::string_view body);
  Answer sync(std::string_view body);

 private:
  // An action answered at once, or one that answers later through its Reply (a store call).
  using Handler = Answer (GameService::*)(const FormFields&);
  using LaterHandler = void (GameService::*)(const FormFields&, Reply);
  struct Action {
    const char* name;
    Handler now = nullptr;
    LaterHandler later = nullptr;
  };
  // Runs the handler of the body's action; an unknown action is a bad request.
  void dispatch(std::string_view body, std::initializer_list<Action> actions, Reply reply);

  void getNewId(const FormFields& f, Reply reply);
  void checkUser(const FormFields& f, Reply reply);
  Answer playerInfo(const FormFields& f);
  Answer pushToken(const FormFields& f);
  Answer notificationPlan(const FormFields& f);
  // The sync's second step, once the stored collection is read: merges what the device adds.
  void mergeSent(const std::string& gcid, CardCounts sent, CardCounts stored, Reply reply);
  Answer registerInstall(const FormFields& f);
  Answer referrer(const FormFields& f);
  // The player named by userid when deviceID is that player's device and hash signs v.
  std::optional<PlayerRecord> signedPlayer(const FormFields& f, std::string_view signedValue);

  ServiceStore& store_;
  DigestKeys keys_;
};

}  // namespace service
