-- wrk: syncs of a 60-card collection by 1000 players per thread; the first sync of each player
-- writes its cards, the later ones find them stored and are answered "ok".
local parts = {}
for i = 1, 60 do
  parts[#parts + 1] = '"' .. (1000 * (1 + i % 4) + 11 + i) .. '":' .. (1 + i % 3)
end
local collection = "{" .. table.concat(parts, ",") .. "}"
local headers = {
  ["User-Agent"] = "Solitaire Sync Agent/1.0.0 i/en",
  ["Content-Type"] = "application/x-www-form-urlencoded",
  ["Accept-Language"] = "en-US",
}
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("tid", threads)
end
local counter = 0
function request()
  counter = counter + 1
  local body = "gcid=bench:" .. tid .. ":" .. (counter % 1000) .. "&collection=" .. collection
  return wrk.format("POST", "/solitaire/sync.php", headers, body)
end
