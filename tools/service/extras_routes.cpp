/*
 * Binds two HTTP paths to an ExtrasService, which the handlers hold by reference, so it must live
 * as long as the server may call them.
 */
#include "tools/service/extras_routes.h"

namespace service {
namespace {

void answer(httplib::Response& res, const ExtrasAnswer& a) {
  res.status = a.status;
  res.set_content(a.body, a.contentType);
}

}  // namespace

void routeExtras(httplib::Server& server, ExtrasService& extras) {
  server.Post(redeemPath, [&extras](const httplib::Request& req, httplib::Response& res) {
    answer(res, extras.redeemGateway(req.body));
  });
  server.Get(supportPath, [&extras](const httplib::Request& req, httplib::Response& res) {
    std::map<std::string, std::string> query;
    // When a parameter name repeats, emplace keeps the value met first.
    for (const auto& [name, value] : req.params) query.emplace(name, value);
    answer(res, extras.supportPage(query));
  });
}

}  // namespace service
