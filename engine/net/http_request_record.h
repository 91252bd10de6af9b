#pragma once
// The request log's record of a request, as far as the request itself tells it (the transport
// adds the host, port and path it read from the URL).
#include "engine/net/http_client.h"

namespace eng {

// `rawBody`: the body is an uploaded file, whose bytes are no form fields.
RequestRecord requestRecord(const HttpRequest& request, bool rawBody);

}  // namespace eng
