-- wrk: syncs of a 60-card collection (the 52 cards of the maya deck and 8 of the style deck).
-- With wrk's arguments "new" every request is a player never seen (each writes 60 cards);
-- without them one player syncs over and over (answered "ok", nothing written).
local keys = {}
for _, type in ipairs({1, 3}) do
  for suit = 1, 4 do
    for rank = 1, 13 do
      if #keys < 60 then keys[#keys + 1] = type * 1000 + tonumber(suit .. rank) end
    end
  end
end
local parts = {}
for i, key in ipairs(keys) do parts[#parts + 1] = '"' .. key .. '":' .. (1 + i % 3) end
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
local fresh = false
function init(args)
  fresh = args[1] == "new"
end
local counter = 0
function request()
  counter = counter + 1
  local gcid = fresh and ("bench:" .. os.time() .. ":" .. tid .. ":" .. counter) or "bench:one"
  return wrk.format("POST", "/solitaire/sync.php", headers, "gcid=" .. gcid .. "&collection=" .. collection)
end
