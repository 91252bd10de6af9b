#include "modules/rategame/support_page.h"

#include "modules/online/service_request.h"

namespace plenwick::rategame {

std::string supportPageUrl(const std::string& host, const SupportQuery& q) {
  using online::urlEncode;
  return host + "/support/index.php?lang=" + urlEncode(q.lang) + "&game=" + urlEncode(q.game) +
         "&device_id=" + urlEncode(q.deviceId) + "&version=" + urlEncode(q.version);
}

Navigation supportNavigation(const std::string& url) {
  return url.rfind("closewindow", 0) == 0 ? Navigation::close : Navigation::load;
}

}  // namespace plenwick::rategame
